#include "bitmap_yardstick.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <stdexcept>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace bench {
namespace {

constexpr qsizetype kPixelsAt = 54;  // after the file header and a 40-byte info header

void ReadInto(const QString& path, QByteArray& buffer)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path.toStdString());
    qsizetype filled = 0;
    while (filled < buffer.size()) {
        const ssize_t got = ::read(fd, buffer.data() + filled, std::size_t(buffer.size() - filled));
        if (got <= 0)
            break;
        filled += got;
    }
    ::close(fd);
    if (filled != buffer.size())
        throw std::runtime_error("short read of " + path.toStdString());
}

}  // namespace

BitmapYardstick::BitmapYardstick(const QString& path) : path_(path)
{
    const qsizetype size = QFile(path).size();
    if (size <= kPixelsAt)
        throw std::runtime_error("no bitmap at " + path.toStdString());
    // Both buffers written once beforehand: their pages are there, as a warm opening's are.
    file_ = QByteArray(size, '\0');
    pixels_ = QByteArray(size - kPixelsAt, '\0');
}

double BitmapYardstick::Round()
{
    QElapsedTimer timer;
    timer.start();
    for (int read = 0; read < 3; ++read)
        ReadInto(path_, file_);
    std::memcpy(pixels_.data(), file_.constData() + kPixelsAt, std::size_t(pixels_.size()));
    benchmark::DoNotOptimize(pixels_.data());
    return double(timer.nsecsElapsed()) / 1e9;
}

double BitmapYardstick::MedianRound(int rounds)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round)
        times.push_back(Round());
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace bench
