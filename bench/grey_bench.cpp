// The grey working copy of a camera-sized colour picture (TForm1::BmpEffetGris), with its
// message pass after every row.

#include "bench_pictures.h"
#include "bench_window.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

void GreyCopy(benchmark::State& state)
{
    orvanel::TForm1& form = bench::MainWindow();
    const std::vector<std::uint8_t> pixels = bench::CameraPixels(kWidth, kHeight);
    vcl::TBitmap colour(kWidth, kHeight, vcl::TPixelFormat::pf24bit);
    for (int row = 0; row < kHeight; ++row)
        std::memcpy(colour.ScanLine(row), pixels.data() + std::size_t(row) * kWidth * 3, std::size_t(kWidth) * 3);
    for (auto _ : state) {
        // The source as the opening gives it: the strip's own bitmap, shared with no one.
        state.PauseTiming();
        vcl::TBitmap source = colour;
        source.ScanLine(0);  // its own pixels, as a freshly decoded picture has them
        state.ResumeTiming();
        const std::unique_ptr<vcl::TBitmap> grey = form.BmpEffetGris(source);
        benchmark::DoNotOptimize(grey->Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
}

}  // namespace

BENCHMARK(GreyCopy)->Name("grey/6000x4000")->Unit(benchmark::kMillisecond)->Iterations(8);
