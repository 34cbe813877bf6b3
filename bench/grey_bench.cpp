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
    // The source as an opening gives it: a decoded 24-bit picture, which the conversion only reads.
    vcl::TBitmap source(kWidth, kHeight, vcl::TPixelFormat::pf24bit);
    for (int row = 0; row < kHeight; ++row)
        std::memcpy(source.ScanLine(row), pixels.data() + std::size_t(row) * kWidth * 3, std::size_t(kWidth) * 3);
    form.BmpEffetGris(source);  // untimed: the first conversion also takes fresh memory
    for (auto _ : state) {
        const std::unique_ptr<vcl::TBitmap> grey = form.BmpEffetGris(source);
        benchmark::DoNotOptimize(grey->Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
}

}  // namespace

BENCHMARK(GreyCopy)->Name("grey/6000x4000")->Unit(benchmark::kMillisecond)->Iterations(8);
