// Writes the JPEG fuzzer's seed corpus into the folder given: small files of each kind that
// TJPEGImage reads, and a truncated one.
#include "fuzz/seed_folder.h"
#include "platform/jpeg/jpeg_encoder.h"
#include "platform/rtl/exceptions.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Pixels and the EncodeJpeg calls share these sides, so the buffer matches the size passed with
// it.
constexpr int kWidth = 40;
constexpr int kHeight = 24;

// Gives interleaved samples without row padding: three components make 40 * 24 * 3 = 2880 bytes.
// The gradient wraps at 256, so x = 39, y = 23, c = 2 gives 581 & 255 = 69.
std::vector<std::uint8_t> Pixels(int components)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < components; ++c)
                pixels.push_back(std::uint8_t((x * 6 + y * 9 + c * 70) & 0xFF));
    return pixels;
}

}  // namespace

int main(int argc, char** argv)
{
    using jpeg::EncodeJpeg;
    using jpeg::JpegPixels;
    seeds::SeedFolder folder(argc, argv);
    // Each seed is written as soon as it is encoded, so an encoder error leaves the earlier files
    // in the folder and ends with code 1.
    try {
        jpeg::JpegWriteOptions progressive;
        progressive.progressive = true;
        jpeg::JpegWriteOptions ycck;
        ycck.storeYcck = true;
        const QByteArray baseline = EncodeJpeg(Pixels(3), kWidth, kHeight, JpegPixels::BGR);
        folder.Write("baseline.jpg", baseline);
        folder.Write("progressive.jpg", EncodeJpeg(Pixels(3), kWidth, kHeight, JpegPixels::BGR, progressive));
        folder.Write("grey.jpg", EncodeJpeg(Pixels(1), kWidth, kHeight, JpegPixels::Grey));
        folder.Write("cmyk.jpg", EncodeJpeg(Pixels(4), kWidth, kHeight, JpegPixels::CMYK));
        folder.Write("ycck.jpg", EncodeJpeg(Pixels(4), kWidth, kHeight, JpegPixels::CMYK, ycck));
        // Three quarters of the file keep its headers' start but lose the end marker.
        folder.Write("truncated.jpg", baseline.left(baseline.size() * 3 / 4));
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return folder.ExitCode();
}
