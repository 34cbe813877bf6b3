// The whole road of an opening: the click on "Ouvrir", the dialog answered, the picture loaded
// into the strips, its grey working copy, the binning of the whole picture and the plotted
// curve, with the window repainted.

#include "bench_pictures.h"
#include "bench_window.h"
#include "bitmap_yardstick.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Returns the path of the file opened.
QString Open(benchmark::State& state, const QString& name, const QByteArray& file, int width, int height)
{
    orvanel::TForm1& form = bench::MainWindow();
    const QString path = bench::WriteRunFile(name, file);
    // One opening first, untimed: the first one in a process also pays for memory that the
    // system hands out for the first time (see README.md, Performance).
    if (const QString error = bench::OpenThroughButton(form, path); !error.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return path;
    }
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QString error = bench::OpenThroughButton(form, path);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!error.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
    state.SetItemsProcessed(state.iterations() * std::int64_t(width) * height);
    return path;
}

void OpenJpeg(benchmark::State& state, int width, int height)
{
    Open(state, QStringLiteral("camera-%1x%2.jpg").arg(width).arg(height), bench::CameraJpeg(width, height), width, height);
}

// With, as a counter, the opening's time over that of its yardstick (bitmap_yardstick.h), both
// taken in turn here on the same file.
void OpenBitmap(benchmark::State& state, int width, int height)
{
    const QString path = Open(state, QStringLiteral("camera-%1x%2.bmp").arg(width).arg(height),
                              bench::CameraBitmapFile(width, height), width, height);
    if (state.error_occurred())
        return;
    bench::BitmapYardstick yardstick(path);
    const double yardstickMs = yardstick.MedianRound(9) * 1000;
    state.counters["yardstick_ms"] = yardstickMs;
    state.counters["per_yardstick"] = state.counters["median_ms"] / yardstickMs;
}

}  // namespace

BENCHMARK_CAPTURE(OpenJpeg, camera, 6000, 4000)->Name("open/jpeg/6000x4000")->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK_CAPTURE(OpenBitmap, camera, 6000, 4000)->Name("open/bmp/6000x4000")->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK_CAPTURE(OpenJpeg, webcam, 640, 480)->Name("open/jpeg/640x480")->Unit(benchmark::kMillisecond);
