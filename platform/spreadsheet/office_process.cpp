#include "platform/spreadsheet/office_process.h"

#include "platform/automation/dispatch/dispatch_object.h"
#include "platform/spreadsheet/office_profiles.h"
#include "platform/spreadsheet/process_tree.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace calc {
namespace {

struct LeftOffice {
    pid_t launcher;
    QString profileDir;
};

std::mutex leftMutex;
std::vector<LeftOffice> leftRunning;  // offices left to the user, not yet reaped

// waitpid without waiting: true when the child has ended (reaped now, or already reaped by
// someone else); code gets its exit code or 128 + signal.
bool TryReap(pid_t pid, int* code)
{
    int status = 0;
    pid_t result;
    do
        result = waitpid(pid, &status, WNOHANG);
    while (result < 0 && errno == EINTR);
    if (result == 0)
        return false;
    if (code)
        *code = result < 0 ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

void ReapBlocking(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

class SpawnAttributes {
public:
    SpawnAttributes()
    {
        posix_spawnattr_init(&attr_);
        posix_spawn_file_actions_init(&actions_);
        // Its own process group, so that it can be ended as a whole; default signal handling
        // (this program ignores SIGPIPE, and ignored signals would pass to the office).
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM})
            sigaddset(&defaults, signal);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attr_, &defaults);
        posix_spawnattr_setsigmask(&attr_, &none);
        posix_spawnattr_setpgroup(&attr_, 0);
        posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        // Nothing of ours stays open in the office: it may outlive this program, and whoever
        // reads our output (a terminal, a test runner) would wait for it.
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    ~SpawnAttributes()
    {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attr_);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* attr() const { return &attr_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

private:
    posix_spawnattr_t attr_;
    posix_spawn_file_actions_t actions_;
};

}  // namespace

OfficeProcess::OfficeProcess(const OfficeStart& start)
{
    const QString program = start.programDir + QStringLiteral("/soffice");
    const QFileInfo programInfo(program);
    // The office without Calc (another of LibreOffice's programs installed alone) opens no sheet.
    const QFileInfo calcLibrary(start.programDir + QStringLiteral("/libsclo.so"));
    if (!programInfo.isFile() || !programInfo.isExecutable() || !calcLibrary.isFile())
        throw ole::ServerError(ole::CO_E_APPNOTFOUND);

    QList<QByteArray> arguments{QFile::encodeName(program)};
    if (start.headless)
        arguments << "--headless";
    arguments << "--norestore" << "--nologo" << "--nodefault" << "--nolockcheck"
              << "-env:UserInstallation=" + QUrl::fromLocalFile(start.profileDir).toEncoded()
              << "--accept=pipe,name=" + start.pipeName.toUtf8() + ";urp;";
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const SpawnAttributes spawn;
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], spawn.actions(), spawn.attr(), argv.data(), environ);
    if (error != 0)
        throw ole::ServerError(QStringLiteral("LibreOffice Calc n'a pas pu être démarré : %1.")
                                   .arg(QString::fromLocal8Bit(std::strerror(error))));
    launcher_ = pid;
    profileDir_ = start.profileDir;
}

OfficeProcess::~OfficeProcess()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (reaped_ || launcher_ < 2 || TryReap(launcher_, nullptr))
        return;
    const std::lock_guard<std::mutex> left(leftMutex);
    leftRunning.push_back({launcher_, profileDir_});
}

bool OfficeProcess::LauncherEnded(int* exitCode)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!reaped_ && TryReap(launcher_, exitCode))
        reaped_ = true;
    return reaped_;
}

bool OfficeProcess::WaitForEnd(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!LauncherEnded()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void OfficeProcess::Kill() noexcept
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (reaped_ || launcher_ < 2)
        return;
    const std::vector<pid_t> office = Descendants(launcher_);
    kill(-launcher_, SIGKILL);
    for (pid_t pid : office)
        if (pid > 1 && pid != getpid())
            kill(pid, SIGKILL);
}

void OfficeProcess::EndAndWait() noexcept
{
    std::vector<pid_t> office;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (reaped_ || launcher_ < 2)
            return;
        office = Descendants(launcher_);
    }
    Kill();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!reaped_)
            ReapBlocking(launcher_);
        reaped_ = true;
    }
    // Its processes are no longer ours once the launcher is gone: wait for them to be gone too,
    // so that the profile folder can be removed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::any_of(office.begin(), office.end(), [](pid_t pid) { return !HasEnded(pid); })
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void ReapEndedOffices()
{
    std::vector<QString> ended;
    {
        const std::lock_guard<std::mutex> lock(leftMutex);
        const auto reaped = std::remove_if(leftRunning.begin(), leftRunning.end(), [&](const LeftOffice& office) {
            if (!TryReap(office.launcher, nullptr))
                return false;
            ended.push_back(office.profileDir);
            return true;
        });
        leftRunning.erase(reaped, leftRunning.end());
    }
    for (const QString& folder : ended)
        RemoveProfileFolderIfUnused(folder);
}

}  // namespace calc
