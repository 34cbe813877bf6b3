#include "open_once.h"

#include "bench_pictures.h"
#include "bench_window.h"

#include "platform/startup.h"

#include <QFile>
#include <cstdio>
#include <cstring>

namespace bench {
namespace {

// The process's peak resident size so far, in kB, as the kernel keeps it.
long HighWaterKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

int WriteCameraJpeg(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    const QByteArray& bytes = CameraJpeg(6000, 4000);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

}  // namespace

int OpenOnce(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[2], "--write-camera-jpeg") == 0)
        return WriteCameraJpeg(argv[3]);
    if (argc > 3) {
        std::fprintf(stderr, "usage: %s %s [--write-camera-jpeg] [FILE]\n", argv[0], kOpenOnceOption);
        return 2;
    }
    const QString path = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    int qtArgc = 1;
    platform::Startup startup(qtArgc, argv);
    orvanel::TForm1& form = MainWindow();
    const long atRest = HighWaterKb();
    if (!path.isEmpty()) {
        const QString error = OpenThroughButton(form, path);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "the opening failed: %s\n", error.toLocal8Bit().constData());
            return 1;
        }
    }
    std::printf("VmHWM at rest %ld kB, after the opening %ld kB\n", atRest, HighWaterKb());
    return 0;
}

}  // namespace bench
