// What an opening's two decodes (the strip's rows, then the whole picture) of a small file that
// declares the largest greyscale picture cost: with one plain scan, as the yardstick, and with
// many scans, which the bound on their work stops.
#include "progressive_files.h"

#include "platform/jpeg/jpeg_decoder.h"
#include "platform/jpeg/jpeg_image.h"
#include "platform/rtl/exceptions.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSide = 10000;

void DecodeAsAnOpening(benchmark::State& state, const QByteArray& file)
{
    const jpeg::JpegHeader header = jpeg::ReadJpegHeader(file);
    for (auto _ : state) {
        for (const int rows : {jpeg::TJPEGImage::kDisplayRows, header.height}) {
            try {
                benchmark::DoNotOptimize(jpeg::DecodeJpegRows(file, header, rows).bits());
            } catch (const rtl::EJPEG&) {
                state.counters["refused"] = 1;
            }
        }
    }
}

void OneScan(benchmark::State& state) { DecodeAsAnOpening(state, bench::OneScanGreyJpeg(kSide, kSide)); }

void ManyScans(benchmark::State& state)
{
    DecodeAsAnOpening(state, bench::ManyScansGreyJpeg(kSide, kSide, int(state.range(0))));
}

}  // namespace

BENCHMARK(OneScan)->Name("decode/jpeg/twice/one-scan/10000x10000")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ManyScans)
    ->Name("decode/jpeg/twice/many-scans/10000x10000")
    ->Arg(20)
    ->Arg(60)
    ->Arg(990)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
