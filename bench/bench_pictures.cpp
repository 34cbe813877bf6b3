#include "bench_pictures.h"

#include "platform/jpeg/jpeg_encoder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>
#include <utility>

namespace bench {
namespace {

using Size = std::pair<int, int>;

void PutLe(QByteArray& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> CameraPixels(int width, int height)
{
    std::mt19937 random(1);
    std::uniform_int_distribution<int> noise(-6, 6);
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int base[3] = {30 + 190 * x / width, 20 + 200 * y / height, 230 - 200 * (x + y) / (width + height)};
            for (const int value : base)
                pixels.push_back(std::uint8_t(std::clamp(value + noise(random), 0, 255)));
        }
    }
    return pixels;
}

const QByteArray& CameraJpeg(int width, int height)
{
    static std::map<Size, QByteArray> files;
    QByteArray& file = files[{width, height}];
    if (file.isEmpty())
        file = jpeg::EncodeJpeg(CameraPixels(width, height), width, height, jpeg::JpegPixels::BGR, {90});
    return file;
}

const QByteArray& CameraBitmapFile(int width, int height)
{
    static std::map<Size, QByteArray> files;
    QByteArray& file = files[{width, height}];
    if (!file.isEmpty())
        return file;
    const std::vector<std::uint8_t> pixels = CameraPixels(width, height);
    const int rowBytes = width * 3;
    const int stride = (rowBytes + 3) & ~3;
    file.reserve(54 + qsizetype(stride) * height);
    file.append("BM");
    PutLe(file, std::uint32_t(54 + std::int64_t(stride) * height), 4);
    PutLe(file, 0, 4);
    PutLe(file, 54, 4);
    PutLe(file, 40, 4);  // BITMAPINFOHEADER
    PutLe(file, std::uint32_t(width), 4);
    PutLe(file, std::uint32_t(height), 4);  // positive: bottom-up rows
    PutLe(file, 1, 2);
    PutLe(file, 24, 2);
    PutLe(file, 0, 4);  // BI_RGB
    PutLe(file, std::uint32_t(std::int64_t(stride) * height), 4);
    PutLe(file, 2835, 4);
    PutLe(file, 2835, 4);
    PutLe(file, 0, 4);
    PutLe(file, 0, 4);
    const QByteArray padding(stride - rowBytes, '\0');
    for (int row = height - 1; row >= 0; --row) {
        file.append(reinterpret_cast<const char*>(pixels.data()) + std::size_t(row) * rowBytes, rowBytes);
        file.append(padding);
    }
    return file;
}

QString WriteRunFile(const QString& name, const QByteArray& bytes)
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error("no temporary folder for the benchmark's files");
    // A folder for each file: the picture dialog lists the folder, and each case pays for its
    // own file alone.
    const QString subfolder = folder.filePath(name + QStringLiteral(".d"));
    if (!QDir().mkpath(subfolder))
        throw std::runtime_error("cannot make " + subfolder.toStdString());
    const QString path = QDir(subfolder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

}  // namespace bench
