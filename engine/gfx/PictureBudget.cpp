/*
 * Keeps a count of bytes taken without a lock, and lets decodes wait on a condition variable until
 * running ones give memory back or none is left running.
 */
#include "engine/gfx/PictureBudget.h"

#include <algorithm>

namespace engine {

std::size_t MemoryBudget::Left() const {
    const std::size_t limit = _limit, used = _used;
    return limit > used ? limit - used : 0;
}

bool MemoryBudget::TryReserve(std::size_t bytes) {
    std::size_t used = _used.load();
    do {
        // Written as a subtraction so a huge request cannot overflow: with a limit of 100 and 70
        // used, 40 is refused because 70 > 60.
        if (bytes > _limit.load() || used > _limit.load() - bytes) return false;
    } while (!_used.compare_exchange_weak(used, used + bytes));
    return true;
}

void MemoryBudget::Release(std::size_t bytes) {
    std::size_t used = _used.load();
    while (!_used.compare_exchange_weak(used, used >= bytes ? used - bytes : 0)) {
    }
}

bool MemoryBudget::BeginDecode(std::size_t peak) {
    std::unique_lock lock(_mutex);
    for (;;) {
        if (TryReserve(peak)) {
            ++_running;
            return true;
        }
        // With no decode running, no EndDecode will come to wake this one.
        if (_running == 0) return false;
        _ended.wait(lock);
    }
}

void MemoryBudget::EndDecode(std::size_t taken, std::size_t kept) {
    {
        std::lock_guard lock(_mutex);
        Release(taken - std::min(taken, kept));
        --_running;
    }
    _ended.notify_all();
}

MemoryBudget& PictureBudget::Memory() {
    static MemoryBudget budget(DEFAULT_BYTES);
    return budget;
}

}  // namespace engine
