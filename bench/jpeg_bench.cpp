// Decoding a camera-sized JPEG: libjpeg on its own, as the yardstick, and through TJPEGImage.
#include "platform/jpeg/jpeg_encoder.h"
#include "platform/jpeg/jpeg_image.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <jpeglib.h>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// A smooth gradient with some noise, at quality 90: about what a camera gives.
const QByteArray& CameraPicture()
{
    static const QByteArray file = [] {
        std::mt19937 random(1);
        std::uniform_int_distribution<int> noise(-6, 6);
        std::vector<std::uint8_t> pixels;
        pixels.reserve(std::size_t(kWidth) * kHeight * 3);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int base[3] = {30 + 190 * x / kWidth, 20 + 200 * y / kHeight, 230 - 200 * (x + y) / (kWidth + kHeight)};
                for (const int value : base)
                    pixels.push_back(std::uint8_t(std::clamp(value + noise(random), 0, 255)));
            }
        }
        return jpeg::EncodeJpeg(pixels, kWidth, kHeight, jpeg::JpegPixels::BGR, {90});
    }();
    return file;
}

void DecodeWithLibjpeg(benchmark::State& state)
{
    const QByteArray& file = CameraPicture();
    std::vector<std::uint8_t> rows(std::size_t(kWidth) * kHeight * 3);
    for (auto _ : state) {
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr errors;
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(file.constData()), file.size());
        jpeg_read_header(&cinfo, TRUE);
        cinfo.out_color_space = JCS_EXT_BGR;
        jpeg_start_decompress(&cinfo);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = rows.data() + std::size_t(cinfo.output_scanline) * kWidth * 3;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
}

void DecodeWithTJPEGImage(benchmark::State& state)
{
    jpeg::TJPEGImage jpeg;
    jpeg.LoadFromBytes(CameraPicture());
    for (auto _ : state) {
        vcl::TBitmap bitmap;
        jpeg.AssignTo(bitmap);
        benchmark::DoNotOptimize(bitmap.ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
}

}  // namespace

BENCHMARK(DecodeWithLibjpeg)->Name("decode/jpeg/6000x4000")->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeWithTJPEGImage)->Name("decode/jpeg/viaTJPEGImage/6000x4000")->Unit(benchmark::kMillisecond);
