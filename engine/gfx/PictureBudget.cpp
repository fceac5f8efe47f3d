#include "engine/gfx/PictureBudget.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace engine {

bool PictureBudget::TryReserve(std::size_t bytes) {
    std::size_t used = _used.load();
    do {
        if (bytes > _limit.load() || used > _limit.load() - bytes) return false;
    } while (!_used.compare_exchange_weak(used, used + bytes));
    return true;
}

void PictureBudget::Release(std::size_t bytes) {
    std::size_t used = _used.load();
    while (!_used.compare_exchange_weak(used, used >= bytes ? used - bytes : 0)) {
    }
}

namespace {

struct Decodes {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};

Decodes& D() {
    static Decodes decodes;
    return decodes;
}

}  // namespace

bool PictureBudget::BeginDecode(std::size_t peak) {
    auto& d = D();
    std::unique_lock lock(d.mutex);
    for (;;) {
        if (TryReserve(peak)) {
            ++d.running;
            return true;
        }
        if (d.running == 0) return false;
        d.ended.wait(lock);
    }
}

void PictureBudget::EndDecode(std::size_t peak, std::size_t kept) {
    auto& d = D();
    {
        std::lock_guard lock(d.mutex);
        Release(peak - std::min(peak, kept));
        --d.running;
    }
    d.ended.notify_all();
}

}  // namespace engine
