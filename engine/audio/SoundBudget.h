#pragma once
#include <cstddef>

#include "engine/gfx/PictureBudget.h"

namespace engine {

// The budget of decoded sounds (soundBudgetMiB): every clip that AudioClip::DecodeWithinBudget
// made and that is still alive, and those being decoded. The per-clip cap on length
// (AudioClip::MAX_DECODE_SECONDS) bounds one sound; this bounds them together.
class SoundBudget {
public:
    static constexpr std::size_t DEFAULT_BYTES = std::size_t(256) << 20;

    static MemoryBudget& Memory();
    static void SetLimit(std::size_t bytes) { Memory().SetLimit(bytes); }
    static std::size_t Limit() { return Memory().Limit(); }
    static std::size_t Used() { return Memory().Used(); }
};

}  // namespace engine
