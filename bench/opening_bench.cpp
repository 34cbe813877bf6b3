// The whole road of an opening: the click on "Ouvrir", the dialog answered, the picture loaded
// into the strips, its grey working copy, the binning of the whole picture and the plotted
// curve, with the window repainted.

#include "bench_pictures.h"
#include "bench_window.h"

#include <benchmark/benchmark.h>

namespace {

void Open(benchmark::State& state, const QString& name, const QByteArray& file, int width, int height)
{
    orvanel::TForm1& form = bench::MainWindow();
    const QString path = bench::WriteRunFile(name, file);
    // One opening first, untimed: the first one in a process also pays for memory that the
    // system hands out for the first time (see README.md, Performance).
    if (const QString error = bench::OpenThroughButton(form, path); !error.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        const QString error = bench::OpenThroughButton(form, path);
        if (!error.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(width) * height);
}

void OpenJpeg(benchmark::State& state, int width, int height)
{
    Open(state, QStringLiteral("camera-%1x%2.jpg").arg(width).arg(height), bench::CameraJpeg(width, height), width, height);
}

void OpenBitmap(benchmark::State& state, int width, int height)
{
    Open(state, QStringLiteral("camera-%1x%2.bmp").arg(width).arg(height), bench::CameraBitmapFile(width, height),
         width, height);
}

}  // namespace

BENCHMARK_CAPTURE(OpenJpeg, camera, 6000, 4000)->Name("open/jpeg/6000x4000")->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK_CAPTURE(OpenBitmap, camera, 6000, 4000)->Name("open/bmp/6000x4000")->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK_CAPTURE(OpenJpeg, webcam, 640, 480)->Name("open/jpeg/640x480")->Unit(benchmark::kMillisecond);
