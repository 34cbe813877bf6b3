#pragma once
// An office process of our own: program/soffice (a script that becomes oosplash, which starts
// soffice.bin from a helper thread and restarts it when it asks to), in a process group of its
// own, with a user profile folder of its own, accepting UNO links on a named pipe.
//
// Kill may be called from any thread (the watchdog's). Everything else belongs to the thread
// that started the process.

#include <QString>
#include <chrono>
#include <mutex>
#include <sys/types.h>

namespace calc {

struct OfficeStart {
    QString programDir;   // the office's program folder
    QString profileDir;   // an empty folder for the user profile
    QString pipeName;     // for --accept=pipe,name=...;urp;
    bool headless = true;
};

class OfficeProcess {
public:
    // Raises ole::ServerError(CO_E_APPNOTFOUND) when LibreOffice Calc is not installed (the
    // office's program, or Calc's library beside it, is missing), a ServerError
    // with a description when it cannot be started.
    explicit OfficeProcess(const OfficeStart& start);
    // Leaves a process that still runs running; its launcher is reaped later, when it ends, and
    // its profile folder then removed.
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess&) = delete;
    OfficeProcess& operator=(const OfficeProcess&) = delete;

    pid_t LauncherPid() const { return launcher_; }
    // True once the launcher has ended (it is then reaped); exitCode gets its code, or 128 +
    // the signal that ended it.
    bool LauncherEnded(int* exitCode = nullptr);
    // Waits at most timeout for the launcher to end; true when it has.
    bool WaitForEnd(std::chrono::milliseconds timeout);
    // SIGKILL to the process group and to every descendant of the launcher.
    void Kill() noexcept;
    // Kill, then reap the launcher and wait (a few seconds at most) until the office is gone.
    void EndAndWait() noexcept;

private:
    std::mutex mutex_;  // launcher_ against reaping, for Kill from another thread
    pid_t launcher_ = -1;
    bool reaped_ = false;
    QString profileDir_;
};

// Reaps, without waiting, the launchers of offices left running for the user that have ended,
// and removes their profile folders.
void ReapEndedOffices();

}  // namespace calc
