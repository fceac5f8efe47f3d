#pragma once
#include <atomic>
#include <cstddef>

namespace engine {

// The memory that decoded pictures may take, in flight and kept together. A decode reserves
// what it will need at its peak before it takes any pixel memory, and keeps what the finished
// picture holds until the texture is gone; a picture that does not fit is refused. So a server
// that sends small files of enormous pictures costs the budget and no more, whatever it sends.
// Safe on any thread.
class PictureBudget {
public:
    static constexpr std::size_t DEFAULT_BYTES = std::size_t(512) << 20;

    static void SetLimit(std::size_t bytes) { _limit = bytes; }
    static std::size_t Limit() { return _limit; }
    static std::size_t Used() { return _used; }
    // Takes `bytes` from the budget; false, taking nothing, when they do not fit.
    static bool TryReserve(std::size_t bytes);
    static void Release(std::size_t bytes);
    // For a decode that needs `peak` bytes at once: while other decodes hold what it lacks, it
    // waits for them to end (they give back all but what their pictures keep) instead of being
    // refused for a moment's crowd; false when it does not fit with no other decode running.
    static bool BeginDecode(std::size_t peak);
    // Ends a decode begun with BeginDecode: `kept` bytes of its peak stay taken.
    static void EndDecode(std::size_t peak, std::size_t kept);

private:
    static inline std::atomic<std::size_t> _limit{DEFAULT_BYTES};
    static inline std::atomic<std::size_t> _used{0};
};

}  // namespace engine
