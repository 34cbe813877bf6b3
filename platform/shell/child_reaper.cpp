/*
 * Keeps one process-wide list of child pids behind a mutex: a pid enters through KeepChildToReap
 * and leaves in the first sweep where waitpid gives anything but 0.
 */
#include "platform/shell/child_reaper.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <sys/wait.h>
#include <vector>

namespace shell {
namespace {

class ChildReaper {
public:
    ~ChildReaper() { ReapEnded(); }

    void Keep(pid_t pid)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        children_.push_back(pid);
    }

    void ReapEnded()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        children_.erase(std::remove_if(children_.begin(), children_.end(), [](pid_t pid) {
                            int status = 0;
                            pid_t result;
                            do
                                result = waitpid(pid, &status, WNOHANG);
                            while (result < 0 && errno == EINTR);
                            // 0 means that the child still runs, so its pid stays listed. Its own
                            // pid (reaped now) and -1 (ECHILD) both drop the entry: once reaped,
                            // the number may be given to another process.
                            return result != 0;  // ended and reaped, or no longer ours
                        }),
                        children_.end());
    }

private:
    std::mutex mutex_;
    std::vector<pid_t> children_;
};

ChildReaper& Reaper()
{
    static ChildReaper reaper;
    return reaper;
}

}  // namespace

void KeepChildToReap(pid_t pid) { Reaper().Keep(pid); }

void ReapEndedChildren() { Reaper().ReapEnded(); }

}  // namespace shell
