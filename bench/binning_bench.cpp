// Binning a grey 24-bit picture into the profile through TForm1::scan, as prescan does after an
// opening: the whole picture, of which only columns 0 to 3000 have profile entries.

#include "bench_window.h"

#include "spectrum/profile.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

vcl::TBitmap GreyPicture(int width, int height)
{
    vcl::TBitmap bitmap(width, height, vcl::TPixelFormat::pf24bit);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> level(0, 255);
    for (int row = 0; row < height; ++row) {
        std::uint8_t* pixel = bitmap.ScanLine(row);
        for (int column = 0; column < width; ++column, pixel += 3)
            pixel[0] = pixel[1] = pixel[2] = std::uint8_t(level(random));
    }
    return bitmap;
}

// Items are the pixels summed: the picture's rows times the columns that have an entry.
void WholePicture(benchmark::State& state, int width, int height)
{
    orvanel::TForm1& form = bench::MainWindow();
    form.pic->Picture().SetBitmap(GreyPicture(width, height));
    for (auto _ : state) {
        form.scan(0, width, 0, height);
        benchmark::DoNotOptimize(orvanel::tab);
    }
    const int columns = std::min(width, orvanel::kProfileEntries);
    state.SetItemsProcessed(state.iterations() * std::int64_t(columns) * height);
}

}  // namespace

BENCHMARK_CAPTURE(WholePicture, strip, 3000, 30)->Name("binning/3000x30")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholePicture, camera, 6000, 4000)->Name("binning/6000x4000")->Unit(benchmark::kMillisecond);
