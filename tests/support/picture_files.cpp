/*
 * Builds bitmap files byte by byte and JPEG files through the platform encoder, all in memory. The
 * builders that take a colour function sample it top row first into a blue, green, red buffer,
 * which the bitmap row writer or the encoder turns into a file. A finished JPEG can then be
 * damaged in a copy, and Folder puts bytes on disk for as long as it lives.
 */
#include "tests/support/picture_files.h"

#include "platform/jpeg/jpeg_encoder.h"

#include <QDataStream>
#include <QFile>
#include <stdexcept>
#include <vector>

namespace orvtest {
namespace {

void PutLe(QByteArray& bytes, std::uint32_t value, int size)
{
    // Least significant byte first: 54 in four bytes becomes 36 00 00 00 in hex.
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

QByteArray Bitmap24File(int width, int height, const std::vector<std::uint8_t>& bgrRows)
{
    const int rowBytes = width * 3;
    // Bitmap rows fill whole four-byte units: width 3 gives 9 bytes of pixels, a stride of 12 and
    // 3 bytes of padding.
    const int stride = (rowBytes + 3) & ~3;
    const std::uint32_t pixelBytes = std::uint32_t(std::int64_t(stride) * height);
    QByteArray file;
    file.reserve(54 + qsizetype(pixelBytes));
    file.append("BM");
    PutLe(file, 54 + pixelBytes, 4);
    PutLe(file, 0, 4);
    PutLe(file, 54, 4);
    PutLe(file, 40, 4);  // BITMAPINFOHEADER
    PutLe(file, std::uint32_t(width), 4);
    PutLe(file, std::uint32_t(height), 4);  // positive: bottom-up rows
    PutLe(file, 1, 2);
    PutLe(file, 24, 2);
    PutLe(file, 0, 4);  // BI_RGB
    PutLe(file, pixelBytes, 4);
    PutLe(file, 2835, 4);
    PutLe(file, 2835, 4);
    PutLe(file, 0, 4);
    PutLe(file, 0, 4);
    const QByteArray padding(stride - rowBytes, '\0');
    // The input's last row goes out first, as the positive height demands. bgrRows must hold width
    // * height * 3 bytes, without padding.
    for (int row = height - 1; row >= 0; --row) {
        file.append(reinterpret_cast<const char*>(bgrRows.data()) + std::size_t(row) * std::size_t(rowBytes), rowBytes);
        file.append(padding);
    }
    return file;
}

QByteArray Bitmap24File(int width, int height, const std::function<Rgb(int, int)>& colour)
{
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height) * 3);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const Rgb c = colour(column, row);
            pixels.insert(pixels.end(), {c.blue, c.green, c.red});
        }
    }
    return Bitmap24File(width, height, pixels);
}

QByteArray JpegFile(int width, int height, const std::function<Rgb(int, int)>& colour, bool progressive)
{
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height) * 3);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const Rgb c = colour(column, row);
            pixels.push_back(c.blue);
            pixels.push_back(c.green);
            pixels.push_back(c.red);
        }
    }
    jpeg::JpegWriteOptions options;
    options.quality = 95;
    options.progressive = progressive;
    return jpeg::EncodeJpeg(pixels, width, height, jpeg::JpegPixels::BGR, options);
}

QByteArray JpegWithMissingTable(const QByteArray& jpeg)
{
    QByteArray broken = jpeg;
    // Starts after the two-byte start marker and hops between segments. A length counts its own
    // two bytes but not the marker, so length 16 moves i by 18.
    for (int i = 2; i + 1 < broken.size();) {
        if (std::uint8_t(broken[i]) != 0xFF)
            throw std::invalid_argument("not a marker");
        const std::uint8_t marker = std::uint8_t(broken[i + 1]);
        const int length = (std::uint8_t(broken[i + 2]) << 8) | std::uint8_t(broken[i + 3]);
        if (marker == 0xC0 || marker == 0xC2) {
            // The data starts at i + 4: precision (1 byte), height (2), width (2), component count
            // (1), then the first component's id and sampling, which puts its table number at
            // offset 8.
            broken[i + 4 + 8] = char(3);  // the first component's quantisation table
            return broken;
        }
        i += 2 + length;
    }
    throw std::invalid_argument("no frame header");
}

Folder::Folder()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
}

QString Folder::Path(const QString& name) const { return dir_.filePath(name); }

QString Folder::Write(const QString& name, const QByteArray& bytes) const
{
    const QString path = Path(name);
    QFile file(path);
    // A short write throws too. The file closes on return, so the caller gets a path to complete
    // contents.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a fixture");
    return path;
}

}  // namespace orvtest
