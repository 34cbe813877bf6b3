#pragma once
// The guard of the calls into an office: a call into a hung office never returns, so each call
// runs under a deadline; when the deadline passes, a thread of the watchdog runs the expiry
// action (which ends the office, so that the call returns with an error). The watchdog fires
// once: after that, everything the office was asked fails.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace calc {

class CallWatchdog {
public:
    using Clock = std::chrono::steady_clock;

    explicit CallWatchdog(std::function<void()> onExpiry);
    ~CallWatchdog();
    CallWatchdog(const CallWatchdog&) = delete;
    CallWatchdog& operator=(const CallWatchdog&) = delete;

    // One call under a deadline (not nested).
    class Scope {
    public:
        Scope(CallWatchdog& watchdog, Clock::duration timeout);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CallWatchdog& watchdog_;
    };

    bool Fired() const noexcept { return fired_.load(); }

private:
    void Run();

    std::function<void()> onExpiry_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool armed_ = false;
    bool idle_ = false;  // the thread waits without a deadline
    Clock::time_point deadline_;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

}  // namespace calc
