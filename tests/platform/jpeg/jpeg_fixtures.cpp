/*
 * Builds gradient pictures and edits encoded JPEG files at marker level, so that tests can make
 * odd files without storing them. The edits walk the marker segments from just after the two-byte
 * start marker, using each segment's length to reach the next. FrameOffset finds the header that
 * the size and precision edits overwrite, and ScanOffsets finds the scan that is copied. The edits
 * return a new file and leave compressed data as it was, so a changed header no longer agrees with
 * it.
 */
#include "tests/platform/jpeg/jpeg_fixtures.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace jpeg::testing {
namespace {

// The cast matters where char is signed: 0xFF would read as -1 and match no marker.
int Byte(const QByteArray& bytes, qsizetype at) { return static_cast<std::uint8_t>(bytes.at(at)); }

// Offset of the frame header's marker (SOF0 to SOF2).
qsizetype FrameOffset(const QByteArray& jpeg)
{
    qsizetype at = 2;
    // Four bytes must remain, since the marker and its length are both read.
    while (at + 4 <= jpeg.size() && Byte(jpeg, at) == 0xFF) {
        const int marker = Byte(jpeg, at + 1);
        if (marker >= 0xC0 && marker <= 0xC2)
            return at;
        // The length counts its own two bytes but not the marker's: a length of 16 moves 18 bytes
        // on.
        at += 2 + (Byte(jpeg, at + 2) << 8 | Byte(jpeg, at + 3));
    }
    throw std::runtime_error("no frame header");
}

}  // namespace

std::vector<std::uint8_t> GradientBgr(int width, int height)
{
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Blue runs from 40 to 210. The max keeps the divisor at 1 for a one-pixel width,
            // where x is 0 and the result is 40.
            pixels.push_back(std::uint8_t(40 + 170 * x / std::max(1, width - 1)));
            pixels.push_back(std::uint8_t(30 + 190 * y / std::max(1, height - 1)));
            pixels.push_back(std::uint8_t(220 - 180 * (x + y) / std::max(1, width + height - 2)));
        }
    }
    return pixels;
}

std::vector<std::uint8_t> GradientGrey(int width, int height)
{
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(std::uint8_t(20 + 200 * (x + y) / std::max(1, width + height - 2)));
    return pixels;
}

std::array<int, 3> BgrAt(const QImage& image, int x, int y)
{
    // The three-byte step holds only for a 24-bit format; the order is the one in memory.
    const std::uint8_t* pixel = image.constScanLine(y) + 3 * x;
    return {pixel[0], pixel[1], pixel[2]};
}

int MaxDifference(const QImage& decoded, const std::vector<std::uint8_t>& bgr)
{
    int worst = 0;
    for (int y = 0; y < decoded.height(); ++y) {
        // QImage pads its rows to four bytes while the BGR rows are packed: 30 pixels take 92
        // bytes in the image and 90 in the vector. Hence the two ways of finding a row.
        const std::uint8_t* row = decoded.constScanLine(y);
        for (int i = 0; i < 3 * decoded.width(); ++i)
            worst = std::max(worst, std::abs(int(row[i]) - int(bgr[std::size_t(y) * 3 * decoded.width() + i])));
    }
    return worst;
}

QByteArray WithFrameSize(QByteArray jpeg, int width, int height)
{
    const qsizetype at = FrameOffset(jpeg);  // marker, length (2), precision (1), height (2), width (2)
    // JPEG stores sizes with the high byte first: 20000 is 0x4E20, written as 0x4E, 0x20.
    jpeg[at + 5] = char(height >> 8);
    jpeg[at + 6] = char(height & 0xFF);
    jpeg[at + 7] = char(width >> 8);
    jpeg[at + 8] = char(width & 0xFF);
    return jpeg;
}

QByteArray WithPrecision(QByteArray jpeg, int bits)
{
    jpeg[FrameOffset(jpeg) + 4] = char(bits);
    return jpeg;
}

QList<qsizetype> ScanOffsets(const QByteArray& jpeg)
{
    QList<qsizetype> scans;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && Byte(jpeg, at) == 0xFF) {
        const int marker = Byte(jpeg, at + 1);
        if (marker == 0xD9)
            break;
        const qsizetype length = Byte(jpeg, at + 2) << 8 | Byte(jpeg, at + 3);
        if (marker != 0xDA) {
            at += 2 + length;
            continue;
        }
        scans.append(at);
        // Entropy-coded data runs to the next marker other than a stuffed 0xFF or a restart.
        at += 2 + length;
        while (at + 1 < jpeg.size()
               && !(Byte(jpeg, at) == 0xFF && Byte(jpeg, at + 1) != 0 && (Byte(jpeg, at + 1) & 0xF8) != 0xD0))
            ++at;
    }
    return scans;
}

QByteArray WithLastScanRepeated(const QByteArray& jpeg, int copies)
{
    // Needs a file with at least one scan that ends in its two-byte end marker. Whatever lies
    // between the last SOS and that marker is copied along.
    const qsizetype last = ScanOffsets(jpeg).constLast();
    const qsizetype end = jpeg.size() - 2;  // the end marker
    const QByteArray scan = jpeg.mid(last, end - last);
    QByteArray result = jpeg.left(end);
    for (int i = 0; i < copies; ++i)
        result += scan;
    return result + jpeg.right(2);
}

}  // namespace jpeg::testing
