#include "engine/gfx/PictureBudget.h"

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

}  // namespace engine
