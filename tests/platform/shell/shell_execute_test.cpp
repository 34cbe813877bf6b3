#include "platform/shell/shell_execute.h"

#include "opener_script.h"
#include "platform/shell/opener.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

std::uintptr_t Open(const char* file, const char* verb = "open", const char* parameters = "",
                    const char* directory = "")
{
    return shell::ShellExecuteA(0, verb, file, parameters, directory, shell::SW_SHOW);
}

QList<QByteArray> One(const QByteArray& argument) { return {argument}; }

// Every test ends with the desktop's opener and the real ShellExecuteA back in place.
class ShellExecute : public ::testing::Test {
protected:
    void TearDown() override
    {
        shell::SetOpenerProgram(QString());
        shell::SetShellExecuteForTesting(nullptr);
    }
};

TEST_F(ShellExecute, HandsTheNameOverUnchangedAsOneArgument)
{
    OpenerScript opener(0);
    shell::SetOpenerProgram(opener.Program());
    const QByteArray injected = "$(touch " + QFile::encodeName(opener.Folder()) + "/injected)";
    const QByteArray names[] = {
        "/home/ana/spectre 1.bmp",
        "/tmp/l'\"autre\" spectre.jpg",
        "a.bmp; touch " + QFile::encodeName(opener.Folder()) + "/injected",
        "/tmp/" + injected + ".bmp",
        "`touch " + QFile::encodeName(opener.Folder()) + "/injected`",
        "raie | cat > x & <y> *?.bmp",
        "deux\nlignes.bmp",
        "\xc3\xa9t\xc3\xa9 ~/$HOME.bmp",
        "http://www.example.org/orvanel?a=1&b='2'",
    };
    for (const QByteArray& name : names) {
        QFile::remove(opener.Folder() + QStringLiteral("/args"));
        EXPECT_GT(Open(name.constData()), 32u) << name.constData();
        EXPECT_EQ(opener.Arguments(), One(name)) << name.constData();
    }
    EXPECT_FALSE(QFile::exists(opener.Folder() + QStringLiteral("/injected")));
}

TEST_F(ShellExecute, KeepsANameStartingWithAMinusFromBeingAnOption)
{
    OpenerScript opener(0);
    shell::SetOpenerProgram(opener.Program());
    EXPECT_GT(Open("--help"), 32u);
    EXPECT_EQ(opener.Arguments(), One("./--help"));
    EXPECT_GT(Open("-n spectre.bmp"), 32u);
    EXPECT_EQ(opener.Arguments(), One("./-n spectre.bmp"));
}

TEST_F(ShellExecute, MapsTheOpenerExitStatus)
{
    const struct {
        int status;
        std::uintptr_t expected;
    } cases[] = {
        {0, shell::kShellExecuteDone}, {1, shell::SE_ERR_DDEFAIL},       {2, shell::SE_ERR_FNF},
        {3, shell::SE_ERR_NOASSOC},    {4, shell::SE_ERR_DDEFAIL},       {5, shell::SE_ERR_ACCESSDENIED},
        {6, shell::SE_ERR_DDEFAIL},    {127, shell::SE_ERR_DDEFAIL},
    };
    for (const auto& c : cases) {
        OpenerScript opener(c.status);
        shell::SetOpenerProgram(opener.Program());
        EXPECT_EQ(Open("/tmp/spectre.bmp"), c.expected) << "exit " << c.status;
        EXPECT_TRUE(opener.Ran());
    }
    EXPECT_GT(shell::kShellExecuteDone, 32u);
}

TEST_F(ShellExecute, CountsAKilledOpenerAsFailed)
{
    OpenerScript opener(0, QStringLiteral("kill -KILL $$"));
    shell::SetOpenerProgram(opener.Program());
    EXPECT_EQ(Open("/tmp/spectre.bmp"), shell::SE_ERR_DDEFAIL);
}

TEST_F(ShellExecute, ReportsAMissingOrUnrunnableOpener)
{
    shell::SetOpenerProgram(QStringLiteral("/nonexistent/xdg-open"));
    EXPECT_EQ(Open("/tmp/spectre.bmp"), shell::SE_ERR_NOASSOC);
    shell::SetOpenerProgram(QStringLiteral("orvanel-no-such-opener"));
    EXPECT_EQ(Open("/tmp/spectre.bmp"), shell::SE_ERR_NOASSOC);

    OpenerScript opener(0);
    QFile::setPermissions(opener.Program(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    shell::SetOpenerProgram(opener.Program());
    EXPECT_EQ(Open("/tmp/spectre.bmp"), shell::SE_ERR_ACCESSDENIED);
    EXPECT_FALSE(opener.Ran());
}

TEST_F(ShellExecute, OpensOnlyWithTheOpenVerb)
{
    OpenerScript opener(0);
    shell::SetOpenerProgram(opener.Program());
    for (const char* verb : {"print", "edit", "", "opennow"})
        EXPECT_EQ(Open("/tmp/spectre.bmp", verb), shell::SE_ERR_NOASSOC) << verb;
    EXPECT_FALSE(opener.Ran());
    EXPECT_GT(Open("/tmp/spectre.bmp", nullptr), 32u);
    EXPECT_GT(Open("/tmp/spectre.bmp", "Open"), 32u);
}

TEST_F(ShellExecute, RefusesNoFileWithoutStartingTheOpener)
{
    OpenerScript opener(0);
    shell::SetOpenerProgram(opener.Program());
    EXPECT_EQ(Open(nullptr), shell::SE_ERR_FNF);
    EXPECT_EQ(Open(""), shell::SE_ERR_FNF);
    EXPECT_FALSE(opener.Ran());
}

TEST_F(ShellExecute, OpensTheFileAloneWhateverTheParametersAndShowCommand)
{
    OpenerScript opener(0);
    shell::SetOpenerProgram(opener.Program());
    EXPECT_GT(shell::ShellExecuteA(7, "open", "/tmp/aide.htm", "--new-window -x", nullptr, shell::SW_SHOWMAXIMIZED),
              32u);
    EXPECT_EQ(opener.Arguments(), One("/tmp/aide.htm"));
    EXPECT_GT(shell::ShellExecuteA(0, "open", "/tmp/aide.htm", nullptr, nullptr, 0), 32u);
    EXPECT_EQ(opener.Arguments(), One("/tmp/aide.htm"));
}

TEST_F(ShellExecute, RunsTheOpenerInTheGivenDirectory)
{
    OpenerScript opener(0);
    shell::SetOpenerProgram(opener.Program());
    const QString here = QDir::currentPath();
    EXPECT_GT(Open("aide.htm", "open", "", "/usr"), 32u);
    EXPECT_EQ(opener.RanIn(), QStringLiteral("/usr"));
    EXPECT_EQ(opener.Arguments(), One("aide.htm"));
    EXPECT_EQ(opener.Input(), QStringLiteral("/dev/null"));
    EXPECT_GT(Open("aide.htm", "open", "", ""), 32u);
    EXPECT_EQ(opener.RanIn(), here);
    EXPECT_EQ(QDir::currentPath(), here);
}

TEST_F(ShellExecute, RefusesADirectoryThatIsNoFolder)
{
    OpenerScript opener(0);
    shell::SetOpenerProgram(opener.Program());
    EXPECT_EQ(Open("aide.htm", "open", "", "/nonexistent/folder"), shell::SE_ERR_PNF);
    EXPECT_EQ(Open("aide.htm", "open", "", "/etc/hostname"), shell::SE_ERR_PNF);
    EXPECT_FALSE(opener.Ran());
}

// An opener that keeps running: handed over after the bounded wait, then reaped once it ends.
TEST_F(ShellExecute, HandsOverToAnOpenerStillRunningAndReapsItLater)
{
    OpenerScript opener(0, QStringLiteral("n=0; while [ ! -e release ] && [ $n -lt 600 ]; do sleep 0.1; n=$((n+1)); done"));
    shell::SetOpenerProgram(opener.Program());
    EXPECT_EQ(Open("/tmp/spectre.bmp", "open", "", opener.Folder().toUtf8().constData()), shell::kShellExecuteDone);
    const int pid = opener.ProcessId();
    ASSERT_GT(pid, 0);
    const QString stat = QStringLiteral("/proc/%1/stat").arg(pid);
    ASSERT_TRUE(QFile::exists(stat));

    QFile release(opener.Folder() + QStringLiteral("/release"));
    ASSERT_TRUE(release.open(QIODevice::WriteOnly));
    release.close();
    const auto isZombie = [&stat] {
        QFile file(stat);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(") Z ");
    };
    for (int i = 0; i < 300 && !isZombie(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(isZombie());

    Open("/tmp/spectre.bmp", "print");  // any later call reaps it
    EXPECT_FALSE(QFile::exists(stat));
}

TEST_F(ShellExecute, UsesXdgOpenUnlessAnotherOpenerIsSet)
{
    EXPECT_EQ(shell::OpenerProgram(), QStringLiteral("xdg-open"));
    shell::SetOpenerProgram(QStringLiteral("/opt/opener"));
    EXPECT_EQ(shell::OpenerProgram(), QStringLiteral("/opt/opener"));
    shell::SetOpenerProgram(QString());
    EXPECT_EQ(shell::OpenerProgram(), QStringLiteral("xdg-open"));
}

TEST_F(ShellExecute, CallsTheTestReplacementWhileItIsSet)
{
    OpenerScript opener(0);
    shell::SetOpenerProgram(opener.Program());
    int calls = 0;
    shell::SetShellExecuteForTesting([&calls](shell::WindowHandle owner, const char*, const char* file, const char*,
                                              const char*, int show) -> std::uintptr_t {
        ++calls;
        EXPECT_EQ(owner, 9u);
        EXPECT_STREQ(file, "x.htm");
        EXPECT_EQ(show, shell::SW_SHOW);
        return 17;
    });
    EXPECT_EQ(shell::ShellExecuteA(9, "open", "x.htm", nullptr, nullptr, shell::SW_SHOW), 17u);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(opener.Ran());
    shell::SetShellExecuteForTesting(nullptr);
    EXPECT_GT(Open("x.htm"), 32u);
    EXPECT_TRUE(opener.Ran());
}

}  // namespace
