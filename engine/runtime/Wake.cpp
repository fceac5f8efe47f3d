#include "engine/runtime/Wake.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

// While transfers are in flight the window's events are looked at this often.
constexpr double GLANCE_SECONDS = 0.01;

struct State {
    std::atomic<bool> woken{false};
    // Loop comes from worker threads; it must never meet a waiter being replaced.
    std::mutex mutex;
    std::condition_variable changed;
    LoopWaiter* network = nullptr;
    LoopWaiter* window = nullptr;
};

State& S() {
    static State state;
    return state;
}

using Clock = std::chrono::steady_clock;

double Left(Clock::time_point deadline) { return std::chrono::duration<double>(deadline - Clock::now()).count(); }

}  // namespace

void Wake::Loop() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.woken = true;
    if (s.network) s.network->Interrupt();
    if (s.window) s.window->Interrupt();
    s.changed.notify_all();
}

bool Wake::Sleep(double seconds) {
    auto& s = S();
    if (s.woken.exchange(false)) return true;
    seconds = std::max(0.0, seconds);
    LoopWaiter *network = nullptr, *window = nullptr;
    {
        std::unique_lock lock(s.mutex);
        network = s.network;
        window = s.window;
        if (!window && !(network && network->Busy())) {
            if (seconds > 0) s.changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return s.woken.load(); });
            return s.woken.exchange(false);
        }
    }
    // The waiters are only replaced from this thread, so they stay valid while they wait.
    if (network && network->Busy()) {
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        do {
            const double slice = window ? std::min(Left(deadline), GLANCE_SECONDS) : Left(deadline);
            if (network->Wait(std::max(0.0, slice))) return s.woken.exchange(false) || true;
            if (s.woken.exchange(false)) return true;
            if (window && window->Pending()) return true;
        } while (Left(deadline) > 0);
        return false;
    }
    const bool arrived = window->Wait(seconds);
    return s.woken.exchange(false) || arrived;
}

void Wake::SetWaiter(WaiterSlot slot, LoopWaiter* waiter) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    (slot == WaiterSlot::Network ? s.network : s.window) = waiter;
}

}  // namespace engine
