// Decoding a camera-sized JPEG: libjpeg on its own, as the yardstick, and through TJPEGImage.
#include "bench_pictures.h"
#include "platform/jpeg/jpeg_image.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// The camera picture that open/jpeg/6000x4000 opens, so that the two compare.
const QByteArray& CameraPicture() { return bench::CameraJpeg(kWidth, kHeight); }

void DecodeWithLibjpeg(benchmark::State& state)
{
    const QByteArray& file = CameraPicture();
    // Room for 6000 x 4000 x 3 = 72,000,000 bytes, allocated once outside the timed loop.
    std::vector<std::uint8_t> rows(std::size_t(kWidth) * kHeight * 3);
    for (auto _ : state) {
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr errors;
        // The standard handler exits the process on a fatal error, so a file that could not be
        // decoded would end the whole run.
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(file.constData()), file.size());
        jpeg_read_header(&cinfo, TRUE);
        // Must stand between reading the header, which resets the output colour space to its
        // default, and starting the decompression, which fixes it. It gives blue, green, red
        // order.
        cinfo.out_color_space = JCS_EXT_BGR;
        jpeg_start_decompress(&cinfo);
        while (cinfo.output_scanline < cinfo.output_height) {
            // libjpeg advances output_scanline itself as rows are read; row 2 goes to byte 2 x
            // 6000 x 3 = 36,000.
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
    // Loading stays untimed. Each pass then times AssignTo into a new bitmap, so creating and
    // freeing that bitmap count here, unlike the reused buffer above.
    jpeg.LoadFromBytes(CameraPicture());
    for (auto _ : state) {
        vcl::TBitmap bitmap;
        jpeg.AssignTo(bitmap);
        benchmark::DoNotOptimize(bitmap.ScanLine(0));
    }
    // Items are pixels, 24,000,000 a pass, as in the libjpeg case, so the two rates compare
    // directly.
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
}

}  // namespace

BENCHMARK(DecodeWithLibjpeg)->Name("decode/jpeg/6000x4000")->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeWithTJPEGImage)->Name("decode/jpeg/viaTJPEGImage/6000x4000")->Unit(benchmark::kMillisecond);
