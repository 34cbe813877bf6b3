// The benchmarks' main. The platform's libraries start as in the program, on Qt's offscreen
// platform unless another is asked for, then Google Benchmark runs the cases.
//
// With --open-once, it runs no benchmark: see open_once.h.

#include "open_once.h"

#include "platform/startup.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform warns at every dialog shown that it cannot pass size hints on; that
// says nothing about the benchmarks and buries their table.
void QuietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    qtHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    qtHandler = qInstallMessageHandler(QuietOffscreenWarnings);
    if (argc >= 2 && std::strcmp(argv[1], bench::kOpenOnceOption) == 0)
        return bench::OpenOnce(argc, argv);

    platform::Startup startup(argv[0]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
