#include "open_once.h"

#include "bench_pictures.h"
#include "bench_window.h"
#include "progressive_files.h"

#include "platform/startup.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>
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
        // Skips the six characters of the label: "VmHWM:   51200 kB" gives 51200.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

int WriteFile(const char* path, const QByteArray& bytes)
{
    QFile file(QString::fromLocal8Bit(path));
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
        return WriteFile(argv[3], CameraJpeg(6000, 4000));
    if (argc == 4 && std::strcmp(argv[2], "--write-camera-bitmap") == 0)
        return WriteFile(argv[3], CameraBitmapFile(6000, 4000));
    if (argc == 4 && std::strcmp(argv[2], "--write-progressive-jpeg") == 0)
        return WriteFile(argv[3], ProgressiveFullChromaJpeg(10000, 10000));
    if (argc == 4 && std::strcmp(argv[2], "--write-progressive-cmyk-jpeg") == 0)
        return WriteFile(argv[3], ProgressiveCmykJpeg(10000, 10000));
    platform::Startup startup(argv[0]);
    // Every name is resolved now: each opening makes its picture's folder the current one.
    QStringList paths;
    for (int i = 2; i < argc; ++i)
        paths << QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
    orvanel::TForm1& form = MainWindow();
    // The window idles a moment, as it does before a user's first click.
    QEventLoop idle;
    QTimer::singleShot(kIdleBeforeFirstClickMs, &idle, &QEventLoop::quit);
    idle.exec();
    std::printf("VmHWM at rest %ld kB\n", HighWaterKb());
    for (int i = 2; i < argc; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QString error = OpenThroughButton(form, paths[i - 2]);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "the opening of %s failed: %s\n", argv[i], error.toLocal8Bit().constData());
            return 1;
        }
        std::printf("opening %d: %.1f ms, VmHWM %ld kB\n", i - 1, double(timer.nsecsElapsed()) / 1e6, HighWaterKb());
    }
    return 0;
}

}  // namespace bench
