#pragma once
// A stand-in for the desktop's opener: a small shell script, made in a temporary folder, that
// records the arguments it was given (each ended by a zero byte), the folder it ran in, its
// standard input and its process id, optionally runs a few more lines, and exits with a chosen
// status.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class OpenerScript {
public:
    explicit OpenerScript(int exitStatus, const QString& extraLines = QString());

    QString Program() const { return folder_.filePath(QStringLiteral("opener")); }
    QString Folder() const { return folder_.path(); }
    bool Ran() const;
    // The arguments after argv[0].
    QList<QByteArray> Arguments() const;
    QString RanIn() const;
    // What its standard input was opened on.
    QString Input() const;
    int ProcessId() const;

private:
    QByteArray Read(const QString& name) const;

    QTemporaryDir folder_;
};
