// The export of the profile to the spreadsheet, against the recording server registered as
// "Excel.Application": the whole sequence of calls, what xlapp and xlbook hold, and failures.

#include "export/spreadsheet_export.h"
#include "platform/automation/dispatch/ole_errors.h"
#include "platform/automation/ole_registry.h"
#include "tests/platform/automation/recording_server.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using orvanel::xlapp;
using orvanel::xlbook;

class SpreadsheetExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvtest::RegisterRecordingServer("Excel.Application", log);
        // A profile exactly as long as the program's (columns 0..3000): reading past its end
        // is caught by the address sanitizer.
        for (int c = 0; c <= orvanel::kLastProfileColumn; ++c)
            tab[c] = 0.25f + static_cast<float>(c) / 3.0f;
    }
    void TearDown() override
    {
        orvanel::ReleaseSpreadsheet();
        ole::UnregisterServer("Excel.Application");
    }

    // The calls and object events of one export whose application is object number first.
    static QStringList HeaderLines(int first)
    {
        const QString app = QStringLiteral("Application#%1").arg(first);
        return {QStringLiteral("create %1").arg(app),
                QStringLiteral("%1 put Visible(bool -1)").arg(app),
                QStringLiteral("%1 method|get Workbooks()").arg(app),
                QStringLiteral("create Workbooks#%1").arg(first + 1),
                QStringLiteral("Workbooks#%1 method|get Add()").arg(first + 1),
                QStringLiteral("create Workbook#%1").arg(first + 2),
                QStringLiteral("destroy Workbooks#%1").arg(first + 1),
                QStringLiteral("%1 put Cells(int 1, int 1, str x)").arg(app),
                QStringLiteral("%1 put Cells(int 1, int 2, str intens.moy.)").arg(app)};
    }

    QStringList RowLines(int first, int lastColumn) const
    {
        QStringList lines;
        for (int c = 0; c <= lastColumn; ++c) {
            lines << QStringLiteral("Application#%1 put Cells(int %2, int 1, int %3)").arg(first).arg(c + 2).arg(c);
            lines << QStringLiteral("Application#%1 put Cells(int %2, int 2, float& %3)")
                         .arg(first)
                         .arg(c + 2)
                         .arg(static_cast<double>(tab[c]), 0, 'g', 9);
        }
        return lines;
    }

    // Every profile cell call passes the profile entry itself, by reference.
    void ExpectEntriesByReference(int lastColumn) const
    {
        int column = 0;
        for (const orvtest::RecordedCall& call : log->calls) {
            if (call.member != "Cells" || call.args[0].IntVal() == 1 || call.args[1].IntVal() != 2)
                continue;
            ASSERT_EQ(call.args[2].Type(), ole::VarType::SingleByRef);
            EXPECT_EQ(call.args[2].FltRef(), &tab[column]) << "row " << call.args[0].IntVal();
            ++column;
        }
        EXPECT_EQ(column, lastColumn + 1);
    }

    std::shared_ptr<orvtest::CallLog> log = std::make_shared<orvtest::CallLog>();
    std::vector<float> tab = std::vector<float>(orvanel::kLastProfileColumn + 1);
};

TEST_F(SpreadsheetExport, WithoutProfileWritesTheHeadersOnly)
{
    for (int picwidth : {0, -4}) {
        orvanel::ReleaseSpreadsheet();
        log->lines.clear();
        log->nextSerial = 1;
        orvanel::ExportProfileToSpreadsheet(tab.data(), picwidth);
        EXPECT_EQ(orvtest::Text(log->lines), orvtest::Text(HeaderLines(1))) << "picwidth " << picwidth;
    }
    // The application and the workbook stay held, nothing else.
    EXPECT_EQ(log->livingObjects, 2);
    EXPECT_EQ(static_cast<orvtest::RecordingObject*>(xlapp.DispVal())->Name(), "Application#1");
    EXPECT_EQ(static_cast<orvtest::RecordingObject*>(xlbook.DispVal())->Name(), "Workbook#3");
}

TEST_F(SpreadsheetExport, OneColumnWideWritesColumnsZeroAndOne)
{
    orvanel::ExportProfileToSpreadsheet(tab.data(), 1);
    EXPECT_EQ(orvtest::Text(log->lines), orvtest::Text(HeaderLines(1) + RowLines(1, 1)));
    EXPECT_TRUE(log->lines.last().startsWith("Application#1 put Cells(int 3, int 2, float& "));
    ExpectEntriesByReference(1);
}

TEST_F(SpreadsheetExport, FullWidthEndsWithColumn3000InRow3002)
{
    orvanel::ExportProfileToSpreadsheet(tab.data(), 3000);
    EXPECT_EQ(orvtest::Text(log->lines), orvtest::Text(HeaderLines(1) + RowLines(1, 3000)));
    EXPECT_EQ(log->calls.size(), 3u + 2u + 2u * 3001u);
    const orvtest::RecordedCall& last = log->calls.back();
    EXPECT_EQ(last.args[0].IntVal(), 3002);
    EXPECT_EQ(last.args[2].FltRef(), &tab[3000]);
    ExpectEntriesByReference(3000);
}

// A picture wider than the profile: the profile ends at column 3000, so do the rows.
TEST_F(SpreadsheetExport, WiderPictureWritesTheProfilesColumnsOnly)
{
    orvanel::ExportProfileToSpreadsheet(tab.data(), 3200);
    EXPECT_EQ(orvtest::Text(log->lines), orvtest::Text(HeaderLines(1) + RowLines(1, 3000)));
    ExpectEntriesByReference(3000);
}

TEST_F(SpreadsheetExport, EachExportCreatesItsOwnApplicationAndWorkbook)
{
    orvanel::ExportProfileToSpreadsheet(tab.data(), 0);
    log->lines.clear();
    orvanel::ExportProfileToSpreadsheet(tab.data(), 0);
    // The first application is released once the second exists, before anything is asked of
    // it; the first workbook once the second is there.
    EXPECT_EQ(orvtest::Text(log->lines), orvtest::Text({"create Application#4", "destroy Application#1",
                                       "Application#4 put Visible(bool -1)", "Application#4 method|get Workbooks()",
                                       "create Workbooks#5", "Workbooks#5 method|get Add()", "create Workbook#6",
                                       "destroy Workbook#3", "destroy Workbooks#5",
                                       "Application#4 put Cells(int 1, int 1, str x)",
                                       "Application#4 put Cells(int 1, int 2, str intens.moy.)"}));
    EXPECT_EQ(log->livingObjects, 2);
}

TEST_F(SpreadsheetExport, FailedCreationKeepsTheEarlierExportsObjects)
{
    orvanel::ExportProfileToSpreadsheet(tab.data(), 2);
    ole::IDispatch* app = xlapp.DispVal();
    ole::IDispatch* book = xlbook.DispVal();
    const int linesBefore = log->lines.size();

    ole::UnregisterServer("Excel.Application");
    try {
        orvanel::ExportProfileToSpreadsheet(tab.data(), 2);
        FAIL() << "no error";
    } catch (const ole::EOleSysError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Chaîne de classe non valide."));
    }
    EXPECT_EQ(xlapp.DispVal(), app);
    EXPECT_EQ(xlbook.DispVal(), book);
    EXPECT_EQ(log->lines.size(), linesBefore);
}

// A call that fails ends the export there: what was written stays (nothing is undone), the
// temporaries are released, xlapp holds the new application.
TEST_F(SpreadsheetExport, FailingCallEndsTheExportWhereItFails)
{
    struct Case {
        int failingCall;  // counted from 0 in the export: Visible, Workbooks, Add, the cells
        int livingAfter;  // the new application, the workbook once added, the earlier workbook
        bool newWorkbook;
    };
    const Case cases[] = {
        {0, 2, false},  // Visible: the earlier workbook is still held
        {1, 2, false},  // Workbooks
        {2, 2, false},  // Add
        {3, 2, true},   // the first header
        {9, 2, true},   // row 4, column 1
    };
    for (const Case& c : cases) {
        orvanel::ReleaseSpreadsheet();
        log = std::make_shared<orvtest::CallLog>();
        orvtest::RegisterRecordingServer("Excel.Application", log);
        orvanel::ExportProfileToSpreadsheet(tab.data(), 0);  // an earlier export
        const ole::IDispatch* earlierBook = xlbook.DispVal();
        const std::size_t callsBefore = log->calls.size();

        log->failingCall = static_cast<int>(callsBefore) + c.failingCall;
        log->failDescription = QStringLiteral("Plus de place");
        try {
            orvanel::ExportProfileToSpreadsheet(tab.data(), 10);
            ADD_FAILURE() << "no error at call " << c.failingCall;
        } catch (const ole::EOleException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Plus de place"));
        }
        EXPECT_EQ(log->calls.size(), callsBefore + static_cast<std::size_t>(c.failingCall) + 1)
            << "calls went on after the failure at " << c.failingCall;
        EXPECT_EQ(static_cast<orvtest::RecordingObject*>(xlapp.DispVal())->Name(), "Application#4");
        EXPECT_EQ(xlbook.DispVal() != earlierBook, c.newWorkbook) << "at call " << c.failingCall;
        EXPECT_EQ(log->livingObjects, c.livingAfter) << "at call " << c.failingCall;
    }
}

TEST_F(SpreadsheetExport, ReleaseAtExitReleasesTheWorkbookThenTheApplication)
{
    orvanel::ExportProfileToSpreadsheet(tab.data(), 1);
    log->lines.clear();
    orvanel::ReleaseSpreadsheet();
    EXPECT_EQ(orvtest::Text(log->lines), orvtest::Text({"destroy Workbook#3", "destroy Application#1"}));
    EXPECT_TRUE(xlapp.IsEmpty());
    EXPECT_TRUE(xlbook.IsEmpty());

    orvanel::ReleaseSpreadsheet();  // nothing held: nothing to do
    EXPECT_EQ(log->lines.size(), 2);
}

TEST_F(SpreadsheetExport, ReleaseAtExitAfterAnExportThatFailedBeforeItsWorkbook)
{
    log->failingCall = 1;  // Workbooks
    log->failCode = ole::E_FAIL;
    EXPECT_THROW(orvanel::ExportProfileToSpreadsheet(tab.data(), 1), ole::EOleSysError);
    EXPECT_TRUE(xlbook.IsEmpty());
    log->lines.clear();
    orvanel::ReleaseSpreadsheet();
    EXPECT_EQ(orvtest::Text(log->lines), orvtest::Text({"destroy Application#1"}));
}

}  // namespace
