#include "engine/runtime/Wake.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

struct State {
    std::atomic<bool> woken{false};
    // Loop comes from worker threads; it must never meet a waiter being replaced.
    std::mutex mutex;
    std::condition_variable changed;
    LoopWaiter* waiter = nullptr;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void Wake::Loop() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.woken = true;
    if (s.waiter)
        s.waiter->Interrupt();
    else
        s.changed.notify_all();
}

bool Wake::Sleep(double seconds) {
    auto& s = S();
    if (s.woken.exchange(false)) return true;
    LoopWaiter* waiter = nullptr;
    {
        std::unique_lock lock(s.mutex);
        waiter = s.waiter;
        if (!waiter) {
            if (seconds > 0)
                s.changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return s.woken.load(); });
            return s.woken.exchange(false);
        }
    }
    // The waiter is only replaced from this thread, so it stays valid while it waits.
    const bool finished = waiter->Wait(seconds > 0 ? seconds : 0);
    return s.woken.exchange(false) || finished;
}

void Wake::SetWaiter(LoopWaiter* waiter) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.waiter = waiter;
}

}  // namespace engine
