#pragma once
// The desktop's opener program, started directly with an argument vector and waited for a
// bounded time. Used by ShellExecuteA.

#include <QString>
#include <string>

namespace shell {

// The program that opens documents and addresses: "xdg-open" (looked up in PATH) unless set; a
// test puts a script of its own here. An empty text puts the default back.
void SetOpenerProgram(const QString& program);
QString OpenerProgram();

struct OpenerOutcome {
    enum Kind {
        SpawnFailed,   // code: the errno of posix_spawnp
        Exited,        // code: the exit status
        Killed,        // code: the signal
        StillRunning,  // handed over; reaped later
    };
    Kind kind;
    int code;
};

// Starts the opener as {program, argument} with stdin from /dev/null, in `folder` when it is not
// empty, and waits up to waitSeconds for it to end.
OpenerOutcome RunOpener(const std::string& argument, const std::string& folder, int waitSeconds);

}  // namespace shell
