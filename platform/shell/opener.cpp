/*
 * Starts a helper program with posix_spawnp and polls for its end until a deadline. RunOpener
 * takes a copy of the program name, lets SpawnSettings prepare the child's stdin and folder, then
 * loops on a waitpid that does not block. A child that outlives the deadline goes to the child
 * reaper, which collects it in a later sweep.
 */
#include "platform/shell/opener.h"

#include "platform/shell/child_reaper.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace shell {
namespace {

std::mutex programMutex;
QString program = QStringLiteral("xdg-open");

class SpawnSettings {
public:
    SpawnSettings()
    {
        // The flags record which of the two objects was really initialised: the destructor may
        // destroy only those, and Prepare refuses to go on without both.
        actionsReady_ = posix_spawn_file_actions_init(&actions_) == 0;
        attributesReady_ = posix_spawnattr_init(&attributes_) == 0;
    }
    ~SpawnSettings()
    {
        if (actionsReady_)
            posix_spawn_file_actions_destroy(&actions_);
        if (attributesReady_)
            posix_spawnattr_destroy(&attributes_);
    }
    // A copy would make two destructors destroy the same spawn objects.
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    // 0, or the errno that prevents the start.
    int Prepare(const std::string& folder)
    {
        if (!actionsReady_ || !attributesReady_)
            return ENOMEM;
        if (int error = posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0))
            return error;
        if (!folder.empty())
            return posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str());
        return 0;
    }
    const posix_spawn_file_actions_t* Actions() const { return &actions_; }
    const posix_spawnattr_t* Attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
    bool actionsReady_ = false;
    bool attributesReady_ = false;
};

}  // namespace

void SetOpenerProgram(const QString& newProgram)
{
    const std::lock_guard<std::mutex> lock(programMutex);
    program = newProgram.isEmpty() ? QStringLiteral("xdg-open") : newProgram;
}

QString OpenerProgram()
{
    // The returned copy is made while the lock is held, so a later SetOpenerProgram does not
    // disturb a start under way.
    const std::lock_guard<std::mutex> lock(programMutex);
    return program;
}

OpenerOutcome RunOpener(const std::string& argument, const std::string& folder, int waitSeconds)
{
    const std::string path = OpenerProgram().toStdString();
    SpawnSettings settings;
    if (const int error = settings.Prepare(folder))
        return {OpenerOutcome::SpawnFailed, error};

    // posix_spawnp takes writable char pointers, hence these local copies; they must live until
    // the call returns.
    std::string argv0 = path;
    std::string argv1 = argument;
    char* argv[] = {argv0.data(), argv1.data(), nullptr};
    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, path.c_str(), settings.Actions(), settings.Attributes(), argv, environ))
        return {OpenerOutcome::SpawnFailed, error};

    // A steady clock keeps the wait unaffected by changes of the system time. The deadline is
    // tested after waitpid, so even waitSeconds 0 polls once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    for (;;) {
        int status = 0;
        const pid_t result = waitpid(pid, &status, WNOHANG);
        if (result == pid) {
            if (WIFEXITED(status))
                return {OpenerOutcome::Exited, WEXITSTATUS(status)};
            if (WIFSIGNALED(status))
                return {OpenerOutcome::Killed, WTERMSIG(status)};
        } else if (result < 0 && errno != EINTR) {
            // Reaped elsewhere (SIGCHLD ignored by the program): its status is lost, it did start.
            return {OpenerOutcome::StillRunning, 0};
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            KeepChildToReap(pid);
            return {OpenerOutcome::StillRunning, 0};
        }
        // Reached when the child still runs or waitpid was interrupted. At 10 ms a turn, a wait of
        // 3 s makes at most about 300 polls.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace shell
