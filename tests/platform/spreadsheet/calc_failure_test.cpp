// An office that dies or hangs in the middle of an export: the export ends with an error, the
// program neither hangs nor crashes, and the next export works.

#include "platform/automation/dispatch/ole_errors.h"
#include "platform/automation/ole_registry.h"
#include "platform/automation/spreadsheet_module.h"
#include "tests/platform/spreadsheet/calc_fixture.h"

#include <atomic>
#include <csignal>
#include <functional>
#include <vector>

namespace {

using orvanel::xlapp;

// Stands between the export and the real application: forwards every call, and runs an action
// just before the given "cells" call (counted from 1) is forwarded.
class CellCallTrap : public ole::IDispatch {
public:
    CellCallTrap(ole::Variant inner, int trappedCall, std::function<void()> action)
        : inner_(std::move(inner)), trappedCall_(trappedCall), action_(std::move(action))
    {
    }

    std::uint32_t AddRef() noexcept override { return ++refs_; }
    std::uint32_t Release() noexcept override
    {
        const std::uint32_t left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }
    ole::HResult GetIDsOfNames(const QString& name, ole::DispId* id) noexcept override
    {
        const ole::HResult hr = inner_.DispVal()->GetIDsOfNames(name, id);
        if (name.compare(QLatin1String("cells"), Qt::CaseInsensitive) == 0)
            cellsId_ = *id;
        return hr;
    }
    ole::HResult Invoke(ole::DispId id, unsigned kind, const ole::Variant* args, std::size_t count,
                        ole::Variant* result, ole::ExcepInfo* excep) noexcept override
    {
        if (id == cellsId_ && ++cellCalls_ == trappedCall_)
            action_();
        return inner_.DispVal()->Invoke(id, kind, args, count, result, excep);
    }

private:
    ole::Variant inner_;
    int trappedCall_;
    std::function<void()> action_;
    std::atomic<std::uint32_t> refs_{0};
    ole::DispId cellsId_ = -1;
    int cellCalls_ = 0;
};

class CalcFailure : public orvtest::RealCalc {
protected:
    // "Excel.Application" becomes the real server behind the trap.
    void TrapCellCall(int trappedCall, std::function<void()> action)
    {
        ole::RegisterServer("Excel.Application", [trappedCall, action] {
            return ole::Variant(new CellCallTrap(ole::CreateSpreadsheetApplication(), trappedCall, action));
        });
    }

    // The error text of an export that must fail.
    QString FailedExport(float* tab, int picwidth)
    {
        try {
            orvanel::exportProfileToSpreadsheet(tab, picwidth);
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
    TrapCellCall(200, [this] {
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
    orvanel::releaseSpreadsheet();
    EXPECT_TRUE(orvtest::OfficesOfThisProcess().empty());
}

TEST_F(CalcFailure, HungOfficeIsEndedByTheWatchdog)
{
    qputenv("ORVANEL_SPREADSHEET_TIMEOUT", "2");
    TrapCellCall(50, [this] {
        office = TheOffice();
        ASSERT_GT(office.sofficeBin, 1);
        kill(office.sofficeBin, SIGSTOP);
    });
    const QString hung = QStringLiteral("LibreOffice Calc ne répond plus : il a été arrêté après 2 s d'attente.");
    EXPECT_EQ(FailedExport(tab.data(), 3000), hung);
    EXPECT_TRUE(orvtest::ProcessEnded(office.sofficeBin)) << "the hung office was left running";
    // Later calls fail at once with the same text.
    try {
        xlapp.PropertyPut("cells", {1, 1, "x"});
        ADD_FAILURE() << "no error";
    } catch (const ole::EOleException& e) {
        EXPECT_EQ(e.Message(), hung);
    }
    orvanel::releaseSpreadsheet();
    qunsetenv("ORVANEL_SPREADSHEET_TIMEOUT");
}

}  // namespace
