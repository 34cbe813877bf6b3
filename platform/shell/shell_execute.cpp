/*
 * Turns a request to open a document into one run of the opener, and its outcome into a numeric
 * code. ShellExecuteA gives way to a replacement function when one is set; otherwise it sweeps
 * ended children, checks verb, file and folder in that order, then calls RunOpener. A failed start
 * is translated from its errno, a finished run from its exit status.
 */
#include "platform/shell/shell_execute.h"

#include "platform/shell/child_reaper.h"
#include "platform/shell/opener.h"

#include <cerrno>
#include <mutex>
#include <string>
#include <strings.h>
#include <sys/stat.h>

namespace shell {
namespace {

std::mutex replacementMutex;
ShellExecuteFunction replacement;

std::uintptr_t FromSpawnError(int error)
{
    switch (error) {
    case ENOMEM:
    case EAGAIN:
        return 0;
    case EACCES:
    case EPERM:
        return SE_ERR_ACCESSDENIED;
    default:  // ENOENT and the like: no opener to run
        return SE_ERR_NOASSOC;
    }
}

// xdg-open's exit statuses: 1 syntax, 2 no such file, 3 no tool, 4 action failed, 5 no permission.
std::uintptr_t FromExitStatus(int status)
{
    switch (status) {
    case 0:
        return kShellExecuteDone;
    case 2:
        return SE_ERR_FNF;
    case 3:
        return SE_ERR_NOASSOC;
    case 5:
        return SE_ERR_ACCESSDENIED;
    default:
        return SE_ERR_DDEFAIL;
    }
}

bool IsFolder(const char* path)
{
    // stat follows symbolic links, so a link to a folder passes; a path that cannot be examined
    // counts as no folder.
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void SetShellExecuteForTesting(ShellExecuteFunction function)
{
    const std::lock_guard<std::mutex> lock(replacementMutex);
    replacement = std::move(function);
}

std::uintptr_t ShellExecuteA(WindowHandle owner, const char* verb, const char* file, const char* parameters,
                             const char* directory, int showCommand)
{
    {
        ShellExecuteFunction function;
        {
            // Copied under the lock but called after its release: a replacement that calls
            // SetShellExecuteForTesting itself would otherwise deadlock.
            const std::lock_guard<std::mutex> lock(replacementMutex);
            function = replacement;
        }
        if (function)
            return function(owner, verb, file, parameters, directory, showCommand);
    }

    ReapEndedChildren();
    if (verb != nullptr && strcasecmp(verb, "open") != 0)
        return SE_ERR_NOASSOC;
    if (file == nullptr || *file == '\0')
        return SE_ERR_FNF;
    const std::string folder = directory != nullptr ? directory : "";
    if (!folder.empty() && !IsFolder(folder.c_str()))
        return SE_ERR_PNF;

    std::string argument = file;
    // front() needs a non-empty text, which the check of file above ensures. "-a.ods" becomes
    // "./-a.ods", the same file in the same folder.
    if (argument.front() == '-')
        argument.insert(0, "./");

    const OpenerOutcome outcome = RunOpener(argument, folder, kHandOverSeconds);
    switch (outcome.kind) {
    case OpenerOutcome::SpawnFailed:
        return FromSpawnError(outcome.code);
    case OpenerOutcome::Exited:
        return FromExitStatus(outcome.code);
    case OpenerOutcome::Killed:
        return SE_ERR_DDEFAIL;
    case OpenerOutcome::StillRunning:
        return kShellExecuteDone;
    }
    return SE_ERR_DDEFAIL;
}

}  // namespace shell
