#pragma once
// The set-up of the tests against a real LibreOffice Calc: the module as built, a headless
// office, the automation layer started, and at the end every office this test started ended by its pid, whatever the
// server did. LibreOffice must be installed: without it these tests fail, they never skip.

#include "export/spreadsheet_export.h"
#include "platform/automation/ole_initialize.h"
#include "platform/rtl/exceptions.h"
#include "tests/platform/spreadsheet/calc_probe/probe_client.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace orvtest {

class RealCalc : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseBuiltSpreadsheetModule()) << "the spreadsheet module was not built";
        // The office starts headless whatever display the test run has.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        ole::Initialize();
    }

    void TearDown() override
    {
        orvanel::ReleaseSpreadsheet();
        EndOfficesOfThisProcess();
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        ole::Uninitialize();
    }

    // An export that must succeed; its error, if any, is the test's failure.
    static void Export(float* tab, int picwidth)
    {
        try {
            orvanel::ExportProfileToSpreadsheet(tab, picwidth);
        } catch (const rtl::Exception& e) {
            FAIL() << "export to LibreOffice Calc failed (libreoffice-calc must be installed): "
                   << e.Message().toStdString();
        }
    }

    // The one office this process runs (a test failure when there is not exactly one).
    static OfficeOfOurs TheOffice()
    {
        const std::vector<OfficeOfOurs> offices = OfficesOfThisProcess();
        EXPECT_EQ(offices.size(), 1u);
        return offices.empty() ? OfficeOfOurs() : offices.front();
    }
};

}  // namespace orvtest
