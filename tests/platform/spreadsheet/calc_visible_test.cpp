// With a display (a virtual X server started by the test), the office shows its document and,
// once released, stays running for the user: only the link is dropped.

#include "tests/platform/spreadsheet/calc_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <memory>

namespace {

class CalcVisible : public orvtest::RealCalc {
protected:
    void SetUp() override
    {
        RealCalc::SetUp();
        if (HasFatalFailure())
            return;
        // A free display number: Xvfb refuses one that is in use.
        for (int display = 90; display < 140 && !xvfb_; ++display) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)))
                continue;
            auto server = std::make_unique<QProcess>();
            server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            server->start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(display), "-nolisten", "tcp"});
            if (!server->waitForStarted(5000))
                break;
            for (int wait = 0; wait < 100 && server->state() == QProcess::Running; ++wait) {
                if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))) {
                    xvfb_ = std::move(server);
                    qputenv("DISPLAY", QStringLiteral(":%1").arg(display).toLatin1());
                    break;
                }
                QThread::msleep(50);
            }
        }
        ASSERT_TRUE(xvfb_) << "Xvfb is needed (Debian package xvfb)";
        // What the server looks at to tell whether there is a display.
        qputenv("QT_QPA_PLATFORM", "xcb");
    }

    void TearDown() override
    {
        RealCalc::TearDown();  // ends the office left running, by its pid
        if (!profileFolder_.isEmpty())
            QDir(profileFolder_).removeRecursively();
        if (xvfb_) {
            xvfb_->terminate();
            xvfb_->waitForFinished(5000);
        }
    }

    std::unique_ptr<QProcess> xvfb_;
    QString profileFolder_;
};

TEST_F(CalcVisible, AShownOfficeStaysRunningForTheUserOnceReleased)
{
    float tab[3] = {0.5f, 1.5f, 2.5f};
    Export(tab, 2);
    if (HasFatalFailure())
        return;
    const orvtest::OfficeOfOurs office = TheOffice();
    profileFolder_ = office.profileFolder;
    ASSERT_GT(office.sofficeBin, 1);
    const QByteArray commandLine = orvtest::ReadProc(QStringLiteral("/proc/%1/cmdline").arg(office.sofficeBin));
    const QStringList arguments = QString::fromUtf8(commandLine).split(QChar('\0'));
    EXPECT_FALSE(arguments.contains("--headless"));

    orvanel::releaseSpreadsheet();
    EXPECT_FALSE(orvtest::ProcessEnded(office.sofficeBin)) << "the office shown to the user was ended";
    EXPECT_TRUE(QDir(office.profileFolder).exists());
    // It still holds the export, and answers a new link.
    const QMap<QString, orvtest::ProbedCell> cells = orvtest::ReadCells(office.pipe, "A1:B4");
    EXPECT_EQ(cells.value("B1").value, QStringLiteral("intens.moy."));
    EXPECT_EQ(cells.value("B4").value.toDouble(), 2.5);
}

}  // namespace
