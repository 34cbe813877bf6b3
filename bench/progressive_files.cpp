#include "progressive_files.h"

#include "bench_pictures.h"

#include "platform/jpeg/jpeg_encoder.h"

#include <vector>

namespace bench {
namespace {

QByteArray SmallGrey(bool progressive)
{
    std::vector<std::uint8_t> pixels(16 * 16);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint8_t(i);
    jpeg::JpegWriteOptions options;
    options.progressive = progressive;
    return jpeg::EncodeJpeg(pixels, 16, 16, jpeg::JpegPixels::Grey, options);
}

// The file with the size in its frame header (SOF0 or SOF2) replaced.
QByteArray WithFrameSize(QByteArray file, int width, int height)
{
    for (qsizetype at = 2; at + 9 < file.size(); ++at) {
        if (std::uint8_t(file[at]) == 0xFF && (std::uint8_t(file[at + 1]) == 0xC0 || std::uint8_t(file[at + 1]) == 0xC2)) {
            file[at + 5] = char(height >> 8), file[at + 6] = char(height);
            file[at + 7] = char(width >> 8), file[at + 8] = char(width);
            break;
        }
    }
    return file;
}

}  // namespace

QByteArray ManyScansGreyJpeg(int width, int height, int scans)
{
    const QByteArray file = SmallGrey(true);
    const qsizetype last = file.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype end = file.size() - 2;  // the end marker
    QByteArray result = file.left(end);
    const int own = int(file.count(QByteArray("\xFF\xDA", 2)));
    for (int i = own; i < scans; ++i)
        result += file.mid(last, end - last);
    return WithFrameSize(result + file.right(2), width, height);
}

QByteArray OneScanGreyJpeg(int width, int height) { return WithFrameSize(SmallGrey(false), width, height); }

QByteArray ProgressiveFullChromaJpeg(int width, int height)
{
    jpeg::JpegWriteOptions options;
    options.progressive = true;
    options.fullChroma = true;
    return jpeg::EncodeJpeg(CameraPixels(width, height), width, height, jpeg::JpegPixels::BGR, options);
}

QByteArray ProgressiveCmykJpeg(int width, int height)
{
    const std::vector<std::uint8_t> bgr = CameraPixels(width, height);
    std::vector<std::uint8_t> cmyk;
    cmyk.reserve(bgr.size() / 3 * 4);
    for (std::size_t i = 0; i < bgr.size(); i += 3)
        cmyk.insert(cmyk.end(), {std::uint8_t(255 - bgr[i + 2]), std::uint8_t(255 - bgr[i + 1]), std::uint8_t(255 - bgr[i]), 0});
    jpeg::JpegWriteOptions options;
    options.progressive = true;
    return jpeg::EncodeJpeg(cmyk, width, height, jpeg::JpegPixels::CMYK, options);
}

}  // namespace bench
