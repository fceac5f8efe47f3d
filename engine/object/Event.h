#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/object/Failure.h"
#include "engine/object/Ref.h"

namespace engine {

namespace detail {

// One subscription: the handler, and what it lives with.
struct Slot {
    std::atomic<bool> Connected{true};
    std::weak_ptr<LifeToken> OwnerToken;
    const Lifetime* Owner = nullptr;

    bool Alive() const { return Connected.load(std::memory_order_acquire) && !OwnerToken.expired(); }
};

}  // namespace detail

// A handle on one subscription, for ending it before its owner goes. Copies share the
// subscription; dropping them changes nothing (the owner decides how long it lasts).
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::Slot> slot) : _slot(std::move(slot)) {}

    // Safe from any thread; the handler is not called from here on.
    void Disconnect() {
        if (auto slot = _slot.lock()) slot->Connected.store(false, std::memory_order_release);
    }
    bool Connected() const {
        auto slot = _slot.lock();
        return slot && slot->Alive();
    }

private:
    std::weak_ptr<detail::Slot> _slot;
};

// A list of handlers raised in the order they were added. Every handler names its owner (a
// component, an object, or a plain Lifetime kept by the subscriber) and is never called once
// the owner is gone, so a `[this]` handler cannot outlive `this`. Handlers added or removed
// while the event is raised take effect from the next raise. Subscribing and disconnecting
// are safe from any thread; raising belongs to the thread that owns the event. A handler that
// throws is reported with its owner and the others still run.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Add(const Lifetime& owner, Handler handler) {
        auto slot = std::make_shared<Entry>();
        slot->OwnerToken = owner.Token();
        slot->Owner = &owner;
        slot->Call = std::move(handler);
        std::lock_guard lock(_mutex);
        std::erase_if(_slots, [](const auto& s) { return !s->Alive(); });
        _slots.push_back(slot);
        return Connection(slot);
    }

    void Clear() {
        std::lock_guard lock(_mutex);
        for (auto& s : _slots) s->Connected = false;
        _slots.clear();
    }
    // No handler that would still be called.
    bool Empty() const {
        std::lock_guard lock(_mutex);
        for (auto& s : _slots)
            if (s->Alive()) return false;
        return true;
    }

    void Invoke(Args... args) const {
        std::vector<std::shared_ptr<Entry>> copy;
        {
            std::lock_guard lock(_mutex);
            copy = _slots;
        }
        for (auto& slot : copy) {
            // An earlier handler may have ended this one's owner or connection.
            if (!slot->Alive()) continue;
            Guarded(slot->Owner, "An event handler", [&] { slot->Call(args...); });
        }
    }

private:
    struct Entry : detail::Slot {
        Handler Call;
    };
    mutable std::mutex _mutex;
    std::vector<std::shared_ptr<Entry>> _slots;
};

}  // namespace engine
