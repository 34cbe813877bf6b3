// The yardstick of open/bmp/6000x4000: three plain reads of the same file and one copy of its
// pixels (see bitmap_yardstick.h).

#include "bench_pictures.h"
#include "bitmap_yardstick.h"

#include <benchmark/benchmark.h>

namespace {

void ThreeReadsAndACopy(benchmark::State& state)
{
    const QString path = bench::WriteRunFile(QStringLiteral("yardstick-6000x4000.bmp"), bench::CameraBitmapFile(6000, 4000));
    bench::BitmapYardstick yardstick(path);
    yardstick.Round();  // the file in the page cache
    for (auto _ : state)
        state.SetIterationTime(yardstick.Round());
}

}  // namespace

BENCHMARK(ThreeReadsAndACopy)
    ->Name("read/bmp/6000x4000/three_reads_one_copy")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);
