/*
 * Makes repeatable test pictures and writes them to disk for the benchmarks. CameraPixels computes
 * the colours, and the JPEG and bitmap functions each encode them on the first request for a size,
 * then hand out the stored bytes. WriteRunFile puts such bytes where the picture dialog can open
 * them.
 */
#include "bench_pictures.h"

#include "platform/jpeg/jpeg_encoder.h"
#include "tests/support/picture_files.h"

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

}  // namespace

std::vector<std::uint8_t> CameraPixels(int width, int height)
{
    // The fixed seed restarts the noise at each call, so both file formats of one size start from
    // identical pixels.
    std::mt19937 random(1);
    std::uniform_int_distribution<int> noise(-6, 6);
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For 6000 x 4000 the bases run from 30, 20, 230 at the top left to 219, 219, 31 at
            // the bottom right. With noise of at most 6 either way they stay within 0 to 255.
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
    // A new size gets an empty entry, which is filled below. Map entries don't move when others
    // are added, so references returned earlier stay valid.
    QByteArray& file = files[{width, height}];
    if (file.isEmpty())
        file = jpeg::EncodeJpeg(CameraPixels(width, height), width, height, jpeg::JpegPixels::BGR, {90});
    return file;
}

const QByteArray& CameraBitmapFile(int width, int height)
{
    static std::map<Size, QByteArray> files;
    QByteArray& file = files[{width, height}];
    if (file.isEmpty())
        file = orvtest::Bitmap24File(width, height, CameraPixels(width, height));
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
    // A short write counts as a failure too, so no case measures a truncated picture.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

}  // namespace bench
