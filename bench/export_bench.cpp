// The export of a full profile (3001 rows) to a headless LibreOffice Calc, beside the bare loop
// of the same number of UNO cell calls made directly by the probe (orvanel-calc-probe, over its
// own UNO link): the difference is what the automation layer, the server's checks and the
// watchdog cost. The full export also starts its office (as every click does).

#include "export/spreadsheet_export.h"
#include "platform/automation/ole_initialize.h"
#include "platform/automation/ole_registry.h"
#include "tests/platform/spreadsheet/calc_probe/probe_client.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kRows = orvanel::kLastProfileColumn + 1;

bool StartCalcServer(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "orvanel-bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);  // for QProcess; kept for the whole run
    qputenv("QT_QPA_PLATFORM", "offscreen");  // a headless office
    if (!orvtest::UseBuiltSpreadsheetModule()) {
        state.SkipWithError("the spreadsheet module was not built");
        return false;
    }
    ole::Initialize();
    return true;
}

std::vector<float> Profile()
{
    std::vector<float> tab(kRows);
    for (int c = 0; c < kRows; ++c)
        tab[c] = 100.0f + static_cast<float>(c % 97) / 7.0f;
    return tab;
}

void FullExport(benchmark::State& state)
{
    if (!StartCalcServer(state))
        return;
    std::vector<float> tab = Profile();
    for (auto _ : state) {
        orvanel::ExportProfileToSpreadsheet(tab.data(), kRows - 1);
        state.PauseTiming();
        orvanel::ReleaseSpreadsheet();  // ends the headless office
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (2 * kRows + 2));
}

// The cells of the export alone, through the layer, on an office already started.
void CellsThroughTheLayer(benchmark::State& state)
{
    if (!StartCalcServer(state))
        return;
    std::vector<float> tab = Profile();
    const ole::Variant app = ole::CreateOleObject("Excel.Application");
    const ole::Variant book = app.Call("Workbooks").Call("Add");
    for (auto _ : state) {
        for (int c = 0; c < kRows; ++c) {
            app.PropertyPut("cells", {c + 2, 1, c});
            app.PropertyPut("cells", {c + 2, 2, &tab[c]});
        }
    }
    state.SetItemsProcessed(state.iterations() * 2 * kRows);
}

void BareUnoLoop(benchmark::State& state)
{
    if (!StartCalcServer(state))
        return;
    const ole::Variant app = ole::CreateOleObject("Excel.Application");
    const ole::Variant book = app.Call("Workbooks").Call("Add");
    const std::vector<orvtest::OfficeOfOurs> offices = orvtest::OfficesOfThisProcess();
    if (offices.empty()) {
        state.SkipWithError("no office found");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(orvtest::WriteCellsBareLoop(offices.back().pipe, kRows));
    state.SetItemsProcessed(state.iterations() * 2 * kRows);
}

// Real time throughout, for the times and the rates: the work is done in the office's process.
BENCHMARK(FullExport)->Name("export/calc/3001rows")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(CellsThroughTheLayer)
    ->Name("export/calc/3001rows/cells_through_layer")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BareUnoLoop)
    ->Name("export/calc/3001rows/bare_uno_loop")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace
