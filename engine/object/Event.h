#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers raised in the order they were added. Handlers added or removed while the
// event is raised take effect from the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::size_t;

    Id Add(Handler handler) {
        _handlers.push_back({++_nextId, std::move(handler)});
        return _nextId;
    }
    void Remove(Id id) {
        std::erase_if(_handlers, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { _handlers.clear(); }
    bool Empty() const { return _handlers.empty(); }

    void Invoke(Args... args) const {
        auto copy = _handlers;
        for (auto& e : copy) e.handler(args...);
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    std::vector<Entry> _handlers;
    Id _nextId = 0;
};

}  // namespace engine
