// The start-up's clearing of the profile folders that offices of earlier runs left: only a folder
// of a program that has ended, whose office has ended too, goes.

#include "platform/spreadsheet/office_profiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A process number that no process has any more.
pid_t EndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST(OfficeProfiles, OnlyTheFoldersOfEndedProgramsAndOfficesGo)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QByteArray previousTmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const QString ended = QString::number(EndedProcess());
    const QString running = QString::number(getppid());
    const QDir folder(temporary.path());

    const QString officeStillRunning = "orvanel-calc-" + ended + "-runs01";
    QProcess office;  // stands in for an office that outlived its program: its command line names the folder
    office.start("sh", {"-c", "sleep 60",
                        "-env:UserInstallation=" + QUrl::fromLocalFile(folder.filePath(officeStillRunning)).toString()});
    ASSERT_TRUE(office.waitForStarted());

    struct Case {
        QString name;
        bool goes;
    };
    const Case cases[] = {
        {"orvanel-calc-" + ended + "-Ab3dE9", true},
        {"orvanel-calc-Xy12zW", false},  // not named after its program: it may be starting
        {"orvanel-calc-" + running + "-live01", false},
        {officeStillRunning, false},
        {"orvanel-calc-" + ended + "-toolong", false},
        {"orvanel-calc-", false},
        {"other-" + ended + "-Ab3dE9", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(folder.mkpath(c.name + "/user"));
        QFile file(folder.filePath(c.name + "/user/registrymodifications.xcu"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A link with a folder's name: neither it nor what it points to is touched.
    ASSERT_TRUE(folder.mkpath("target/user"));
    const QString link = "orvanel-calc-" + ended + "-link01";
    ASSERT_TRUE(QFile::link(folder.filePath("target"), folder.filePath(link)));

    calc::RemoveLeftProfileFolders();

    for (const Case& c : cases)
        EXPECT_EQ(!folder.exists(c.name), c.goes) << c.name.toStdString();
    EXPECT_TRUE(QFileInfo(folder.filePath(link)).isSymLink());
    EXPECT_TRUE(folder.exists("target/user"));

    office.kill();
    office.waitForFinished();
    qputenv("TMPDIR", previousTmpdir);
    if (previousTmpdir.isEmpty())
        qunsetenv("TMPDIR");
}

}  // namespace
