#pragma once
// Children started by the shell layer that had not ended when it stopped waiting for them. They
// are reaped without blocking at each new start and when the program ends (what still runs then
// goes to the system's init, which reaps it).

#include <sys/types.h>

namespace shell {

void KeepChildToReap(pid_t pid);
void ReapEndedChildren();

}  // namespace shell
