// The first opening in a process, the one a user feels after starting the program: each
// iteration starts the benchmark executable afresh in its --open-once mode, which opens the same
// file twice, and takes the time that it printed for its first opening; the second is the warm
// opening beside it. The counters give the medians over the iterations, their ratio, and the
// peak memory that the first opening added to the program at rest, in pictures of 24 bits.

#include "bench_pictures.h"
#include "open_once.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Openings {
    std::vector<double> times;  // ms
    double peakAddedKb = 0;     // VmHWM after the first opening, less VmHWM at rest
};

// The openings that a fresh process made and printed; no times when it failed.
Openings MeasureOpenings(const QString& path, int openings, QString& error)
{
    QStringList arguments{QString::fromLatin1(bench::kOpenOnceOption)};
    for (int i = 0; i < openings; ++i)
        arguments << path;
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        if (error.isEmpty())
            error = QStringLiteral("the measuring process failed");
        return {};
    }
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    Openings measured;
    static const QRegularExpression opening(QStringLiteral("^opening \\d+: ([0-9.]+) ms, VmHWM (\\d+) kB"),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression rest(QStringLiteral("^VmHWM at rest (\\d+) kB"), QRegularExpression::MultilineOption);
    auto matches = opening.globalMatch(output);
    double firstPeak = 0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (measured.times.empty())
            firstPeak = match.captured(2).toDouble();
        measured.times.push_back(match.captured(1).toDouble());
    }
    measured.peakAddedKb = firstPeak - rest.match(output).captured(1).toDouble();
    if (int(measured.times.size()) != openings) {
        error = QStringLiteral("the measuring process printed %1 openings").arg(measured.times.size());
        return {};
    }
    return measured;
}

void FirstOpening(benchmark::State& state, const QString& name, const QByteArray& file, int width, int height)
{
    const QString path = bench::WriteRunFile(name, file);
    std::vector<double> first, warm, peak;
    for (auto _ : state) {
        QString error;
        const Openings measured = MeasureOpenings(path, 2, error);
        if (measured.times.empty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        first.push_back(measured.times[0]);
        warm.push_back(measured.times[1]);
        peak.push_back(measured.peakAddedKb);
        state.SetIterationTime(measured.times[0] / 1000);
    }
    state.counters["first_median_ms"] = Median(first);
    state.counters["warm_median_ms"] = Median(warm);
    state.counters["first_per_warm"] = Median(first) / Median(warm);
    state.counters["peak_in_pictures"] = Median(peak) * 1024 / (3.0 * width * height);
}

void FirstJpeg(benchmark::State& state, int width, int height)
{
    FirstOpening(state, QStringLiteral("first-%1x%2.jpg").arg(width).arg(height), bench::CameraJpeg(width, height),
                 width, height);
}

void FirstBitmap(benchmark::State& state, int width, int height)
{
    FirstOpening(state, QStringLiteral("first-%1x%2.bmp").arg(width).arg(height),
                 bench::CameraBitmapFile(width, height), width, height);
}

}  // namespace

BENCHMARK_CAPTURE(FirstJpeg, camera, 6000, 4000)
    ->Name("open/jpeg/6000x4000/first_in_process")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);
BENCHMARK_CAPTURE(FirstBitmap, camera, 6000, 4000)
    ->Name("open/bmp/6000x4000/first_in_process")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);
BENCHMARK_CAPTURE(FirstJpeg, large, 10000, 10000)
    ->Name("open/jpeg/10000x10000/first_in_process")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);
