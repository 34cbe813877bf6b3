/*
 * Keeps the outcome of a whole seed run in one flag, so that a program can write its seeds in a
 * row and return ExitCode at the end. The flag is set once the folder exists, and the first failed
 * write clears it and turns later writes into no-ops.
 */
#pragma once
// Writing a seed corpus: one file per seed in the folder given on the command line.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>

namespace seeds {

class SeedFolder {
public:
    SeedFolder(int argc, char** argv)
    {
        if (argc != 2) {
            std::fprintf(stderr, "usage: %s <folder>\n", argc > 0 ? argv[0] : "seeds");
            return;
        }
        dir_ = QDir(QString::fromLocal8Bit(argv[1]));
        // Creates the folder with its missing parents, and succeeds if it already exists.
        ok_ = dir_.mkpath(QStringLiteral("."));
        if (!ok_)
            std::fprintf(stderr, "cannot create the folder %s\n", argv[1]);
    }

    void Write(const char* name, const QByteArray& bytes)
    {
        if (!ok_)
            return;
        QFile file(dir_.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write the seed %s\n", name);
            ok_ = false;
        }
    }

    int ExitCode() const { return ok_ ? 0 : 1; }

private:
    QDir dir_;
    bool ok_ = false;
};

}  // namespace seeds
