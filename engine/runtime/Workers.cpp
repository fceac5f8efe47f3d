#include "engine/runtime/Workers.h"

#include <SDL_thread.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/runtime/Wake.h"

namespace engine {
namespace {

class Pool {
public:
    explicit Pool(unsigned n) {
        for (unsigned i = 0; i < n; ++i) _threads.emplace_back([this] { Loop(); });
    }
    ~Pool() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        for (auto& t : _threads) t.join();
    }
    std::future<void> Push(std::function<void()> job) {
        std::packaged_task<void()> task(std::move(job));
        auto future = task.get_future();
        {
            std::lock_guard lock(_mutex);
            _jobs.push_back(std::move(task));
        }
        _wake.notify_one();
        return future;
    }

private:
    void Loop() {
        for (;;) {
            std::packaged_task<void()> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
                if (_jobs.empty()) break;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            job();
        }
        // Decoders on this thread call SDL, which keeps an error message per thread; SDL frees
        // it by itself only on threads it started.
        SDL_TLSCleanup();
    }
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::packaged_task<void()>> _jobs;
    std::vector<std::thread> _threads;
    bool _stop = false;
};

Pool& Instance() {
    // A job wakes the frame loop when it ends, also while the program exits: the loop's state
    // must outlive the pool, so it is made first (statics end in the reverse order).
    static Pool pool((Wake::Loop(), std::max(2u, std::thread::hardware_concurrency())));
    return pool;
}

}  // namespace

std::future<void> Workers::Run(std::function<void()> job) { return Instance().Push(std::move(job)); }

}  // namespace engine
