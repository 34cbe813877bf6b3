// With a display (a virtual X server started by the test), the office shows its document. Once
// released, an office that still shows a document stays running for the user, and its profile
// folder goes once it has ended; an office whose document the user has closed is ended. Skipped
// where Xvfb or LibreOffice Calc is missing.

#include "platform/automation/dispatch/ole_errors.h"
#include "tests/platform/spreadsheet/calc_fixture.h"
#include "tests/support/virtual_display.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <csignal>
#include <memory>

namespace {

class CalcVisible : public orvtest::RealCalc {
protected:
    void SetUp() override
    {
        RealCalc::SetUp();
        if (HasFatalFailure())
            return;
        display_ = std::make_unique<orvtest::VirtualDisplay>();
        if (display_->Name().isEmpty())
            GTEST_SKIP() << "no virtual display: " << display_->Error().toStdString();
        previousDisplay_ = qgetenv("DISPLAY");
        qputenv("DISPLAY", display_->Name().toLatin1());
        // What the server looks at to tell whether there is a display.
        qputenv("QT_QPA_PLATFORM", "xcb");
    }

    void TearDown() override
    {
        RealCalc::TearDown();  // ends the offices left running, by their pids
        for (const QString& folder : profileFolders_)
            QDir(folder).removeRecursively();
        display_.reset();
        qputenv("DISPLAY", previousDisplay_);
    }

    // An export shown on the display, whose office the test then knows; the test is skipped
    // where LibreOffice Calc is not installed.
    orvtest::OfficeOfOurs ShownExport(float* tab, int picwidth)
    {
        try {
            orvanel::ExportProfileToSpreadsheet(tab, picwidth);
        } catch (const ole::EOleSysError& e) {
            if (e.ErrorCode() == ole::CO_E_APPNOTFOUND) {
                [] { GTEST_SKIP() << "LibreOffice Calc is not installed"; }();
                return {};
            }
            ADD_FAILURE() << "export failed: " << e.Message().toStdString();
            return {};
        } catch (const rtl::Exception& e) {
            ADD_FAILURE() << "export failed: " << e.Message().toStdString();
            return {};
        }
        const orvtest::OfficeOfOurs office = TheOffice();
        profileFolders_ << office.profileFolder;
        EXPECT_GT(office.sofficeBin, 1);
        return office;
    }

    static bool EndsWithin(const orvtest::OfficeOfOurs& office, int milliseconds)
    {
        const QDeadlineTimer deadline(milliseconds);
        auto ended = [&] {
            for (pid_t pid : office.processes)
                if (!orvtest::ProcessEnded(pid))
                    return false;
            return orvtest::ProcessEnded(office.launcher);
        };
        while (!ended() && !deadline.hasExpired())
            QThread::msleep(50);
        return ended();
    }

    std::unique_ptr<orvtest::VirtualDisplay> display_;
    QByteArray previousDisplay_;
    QStringList profileFolders_;
};

TEST_F(CalcVisible, AShownOfficeStaysRunningForTheUserOnceReleased)
{
    float tab[3] = {0.5f, 1.5f, 2.5f};
    const orvtest::OfficeOfOurs office = ShownExport(tab, 2);
    if (IsSkipped() || HasFailure())
        return;
    const QByteArray commandLine = orvtest::ReadProc(QStringLiteral("/proc/%1/cmdline").arg(office.sofficeBin));
    const QStringList arguments = QString::fromUtf8(commandLine).split(QChar('\0'));
    EXPECT_FALSE(arguments.contains("--headless"));

    orvanel::ReleaseSpreadsheet();
    EXPECT_FALSE(orvtest::ProcessEnded(office.sofficeBin)) << "the office shown to the user was ended";
    EXPECT_TRUE(QDir(office.profileFolder).exists());
    // It still holds the export, and answers a new link.
    const QMap<QString, orvtest::ProbedCell> cells = orvtest::ReadCells(office.pipe, "A1:B4");
    EXPECT_EQ(cells.value("B1").value, QStringLiteral("intens.moy."));
    EXPECT_EQ(cells.value("B4").value.toDouble(), 2.5);

    // Once the user has ended it, the next export clears its profile folder.
    kill(office.sofficeBin, SIGTERM);
    ASSERT_TRUE(EndsWithin(office, 30000)) << "the office did not end on SIGTERM";
    ShownExport(tab, 2);
    EXPECT_FALSE(QDir(office.profileFolder).exists());
}

TEST_F(CalcVisible, AnOfficeWhoseDocumentTheUserClosedEndsWithTheProgram)
{
    float tab[3] = {0.5f, 1.5f, 2.5f};
    const orvtest::OfficeOfOurs office = ShownExport(tab, 2);
    if (IsSkipped() || HasFailure())
        return;
    orvtest::CloseWindowDiscarding(office.pipe);

    orvanel::ReleaseSpreadsheet();  // the program's exit step
    EXPECT_TRUE(EndsWithin(office, 5000)) << "the office whose document was closed is still running";
    EXPECT_FALSE(QDir(office.profileFolder).exists());
}

}  // namespace
