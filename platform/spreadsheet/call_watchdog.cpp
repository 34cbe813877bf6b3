/*
 * One worker thread runs the expiry action when a guarded call outlasts its deadline. A Scope arms
 * the deadline and disarms it on leaving, under the mutex that Run releases only to wait or to run
 * the action.
 */
#include "platform/spreadsheet/call_watchdog.h"

namespace calc {

CallWatchdog::CallWatchdog(std::function<void()> onExpiry)
    : onExpiry_(std::move(onExpiry)), thread_([this] { Run(); })
{
}

CallWatchdog::~CallWatchdog()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

CallWatchdog::Scope::Scope(CallWatchdog& watchdog, Clock::duration timeout) : watchdog_(watchdog)
{
    bool wake = false;
    {
        const std::lock_guard<std::mutex> lock(watchdog_.mutex_);
        const Clock::time_point deadline = Clock::now() + timeout;
        // A thread that waits for an earlier deadline wakes then and waits again for this one.
        wake = watchdog_.idle_ || deadline < watchdog_.deadline_;
        watchdog_.armed_ = true;
        watchdog_.deadline_ = deadline;
    }
    if (wake)
        watchdog_.wake_.notify_all();
}

CallWatchdog::Scope::~Scope()
{
    const std::lock_guard<std::mutex> lock(watchdog_.mutex_);
    // No wake-up is needed: the thread wakes at the old deadline, finds nothing armed and goes
    // idle.
    watchdog_.armed_ = false;
}

void CallWatchdog::Run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        if (!armed_ || fired_) {
            idle_ = true;
            wake_.wait(lock);
            idle_ = false;
        } else if (Clock::now() >= deadline_) {
            armed_ = false;
            // Set before the action, so that a call which the action ends already sees Fired()
            // true.
            fired_ = true;
            lock.unlock();
            onExpiry_();
            lock.lock();
        } else {
            wake_.wait_until(lock, deadline_);
        }
    }
}

}  // namespace calc
