// An office that dies or hangs in the middle of an export: the export ends with an error, the
// program neither hangs nor crashes, and the next export works.

#include "platform/automation/dispatch/ole_errors.h"
#include "tests/platform/spreadsheet/calc_fixture.h"
#include "tests/platform/spreadsheet/cell_call_trap.h"

#include <QDeadlineTimer>
#include <QThread>
#include <csignal>
#include <vector>

namespace {

using orvanel::xlapp;

class CalcFailure : public orvtest::RealCalc {
protected:
    // The error text of an export that must fail.
    QString FailedExport(float* tab, int picwidth)
    {
        try {
            orvanel::ExportProfileToSpreadsheet(tab, picwidth);
        } catch (const ole::EOleException& e) {
            return e.Message();
        } catch (const rtl::Exception& e) {
            return "unexpected error class: " + e.Message();
        }
        return QStringLiteral("(no error)");
    }

    std::vector<float> tab = std::vector<float>(orvanel::kLastProfileColumn + 1, 0.5f);
    orvtest::OfficeOfOurs office;  // the one trapped, as found when the trap fired
};

TEST_F(CalcFailure, OfficeKilledMidExportEndsItWithAnError)
{
    orvtest::TrapCellCall(200, [this] {
        office = TheOffice();
        ASSERT_GT(office.sofficeBin, 1);
        kill(office.sofficeBin, SIGKILL);
    });
    EXPECT_EQ(FailedExport(tab.data(), 3000), QStringLiteral("La liaison avec LibreOffice Calc est rompue : "
                                                             "le classeur ou LibreOffice a été fermé."));
    EXPECT_FALSE(xlapp.IsEmpty());

    // The next click starts a new office and works.
    ole::Uninitialize();
    ole::Initialize();
    Export(tab.data(), 3);
    orvanel::ReleaseSpreadsheet();
    EXPECT_TRUE(orvtest::OfficesOfThisProcess().empty());
}

TEST_F(CalcFailure, HungOfficeIsEndedByTheWatchdog)
{
    qputenv("ORVANEL_SPREADSHEET_TIMEOUT", "2");
    orvtest::TrapCellCall(50, [this] {
        office = TheOffice();
        ASSERT_GT(office.sofficeBin, 1);
        kill(office.sofficeBin, SIGSTOP);
    });
    const QString hung = QStringLiteral("LibreOffice Calc ne répond plus : il a été arrêté après 2 s d'attente.");
    EXPECT_EQ(FailedExport(tab.data(), 3000), hung);
    // SIGKILL has been sent; the process is gone a moment later.
    const QDeadlineTimer deadline(5000);
    while (!orvtest::ProcessEnded(office.sofficeBin) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_TRUE(orvtest::ProcessEnded(office.sofficeBin)) << "the hung office was left running";
    // Later calls fail at once with the same text.
    try {
        xlapp.PropertyPut("cells", {1, 1, "x"});
        ADD_FAILURE() << "no error";
    } catch (const ole::EOleException& e) {
        EXPECT_EQ(e.Message(), hung);
    }
    orvanel::ReleaseSpreadsheet();
    qunsetenv("ORVANEL_SPREADSHEET_TIMEOUT");
}

}  // namespace
