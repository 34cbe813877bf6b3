// The first opening in a process, the one a user feels after starting the program: each
// iteration starts the benchmark executable afresh in its --open-once mode, which opens the same
// file twice, and takes the time that it printed for its first opening; the second is the warm
// opening beside it. The counters give the medians over the iterations, and their ratio.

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

// The times of the openings that a fresh process printed, in ms; empty when it failed.
std::vector<double> OpeningTimes(const QString& path, int openings, QString& error)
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
    std::vector<double> times;
    static const QRegularExpression opening(QStringLiteral("^opening \\d+: ([0-9.]+) ms"),
                                            QRegularExpression::MultilineOption);
    auto matches = opening.globalMatch(QString::fromLocal8Bit(process.readAllStandardOutput()));
    while (matches.hasNext())
        times.push_back(matches.next().captured(1).toDouble());
    if (int(times.size()) != openings) {
        error = QStringLiteral("the measuring process printed %1 openings").arg(times.size());
        return {};
    }
    return times;
}

void FirstOpening(benchmark::State& state, int width, int height)
{
    const QString path = bench::WriteRunFile(QStringLiteral("first-%1x%2.jpg").arg(width).arg(height),
                                             bench::CameraJpeg(width, height));
    std::vector<double> first, warm;
    for (auto _ : state) {
        QString error;
        const std::vector<double> times = OpeningTimes(path, 2, error);
        if (times.empty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        first.push_back(times[0]);
        warm.push_back(times[1]);
        state.SetIterationTime(times[0] / 1000);
    }
    state.counters["first_median_ms"] = Median(first);
    state.counters["warm_median_ms"] = Median(warm);
    state.counters["first_per_warm"] = Median(first) / Median(warm);
}

}  // namespace

BENCHMARK_CAPTURE(FirstOpening, camera, 6000, 4000)
    ->Name("open/jpeg/6000x4000/first_in_process")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);
BENCHMARK_CAPTURE(FirstOpening, large, 10000, 10000)
    ->Name("open/jpeg/10000x10000/first_in_process")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);
