#pragma once
// The processes below a process, read from /proc/<pid>/task/<tid>/children: the office's
// soffice.bin is a grandchild of the launcher we start, started from one of its helper threads.

#include <sys/types.h>
#include <vector>

namespace calc {

// Every live descendant of pid, children before their own children; never a pid below 2.
std::vector<pid_t> Descendants(pid_t pid);

// True when no process has this pid any more, or only its zombie (it has ended).
bool HasEnded(pid_t pid);

}  // namespace calc
