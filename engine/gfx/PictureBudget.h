#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace engine {

// Memory that decoded media may take, in flight and kept together. A decode reserves what it
// will need at its peak before it takes that memory, and what the finished picture or sound
// holds stays taken until it is gone; what does not fit is refused. So a server that sends
// small files of enormous pictures or endless sounds costs the budget and no more, whatever it
// sends. Safe on any thread.
class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t limit) : _limit(limit) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    void SetLimit(std::size_t bytes) { _limit = bytes; }
    std::size_t Limit() const { return _limit; }
    std::size_t Used() const { return _used; }
    // What is left, 0 when the limit was lowered below what is taken.
    std::size_t Left() const;
    // Takes `bytes` from the budget; false, taking nothing, when they do not fit.
    bool TryReserve(std::size_t bytes);
    void Release(std::size_t bytes);
    // For a decode that needs `peak` bytes at once: while other decodes hold what it lacks, it
    // waits for them to end (they give back all but what their results keep) instead of being
    // refused for a moment's crowd; false when it does not fit with no other decode running.
    bool BeginDecode(std::size_t peak);
    // Ends a decode begun with BeginDecode that holds `taken` bytes by now (its peak, and what
    // it took since with TryReserve): `kept` of them stay taken.
    void EndDecode(std::size_t taken, std::size_t kept);

private:
    std::atomic<std::size_t> _limit;
    std::atomic<std::size_t> _used{0};
    std::mutex _mutex;
    std::condition_variable _ended;
    int _running = 0;
};

// The budget of decoded pictures (pictureBudgetMiB).
class PictureBudget {
public:
    static constexpr std::size_t DEFAULT_BYTES = std::size_t(512) << 20;

    static MemoryBudget& Memory();
    static void SetLimit(std::size_t bytes) { Memory().SetLimit(bytes); }
    static std::size_t Limit() { return Memory().Limit(); }
    static std::size_t Used() { return Memory().Used(); }
    static bool TryReserve(std::size_t bytes) { return Memory().TryReserve(bytes); }
    static void Release(std::size_t bytes) { Memory().Release(bytes); }
    static bool BeginDecode(std::size_t peak) { return Memory().BeginDecode(peak); }
    static void EndDecode(std::size_t peak, std::size_t kept) { Memory().EndDecode(peak, kept); }
};

}  // namespace engine
