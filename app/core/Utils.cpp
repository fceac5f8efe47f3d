#include "app/core/Utils.h"

#include <cstdint>

#include "engine/log/Log.h"

Utils::Container& Utils::Host() {
    if (!Instance) {
        auto& host = engine::GameObject::Create(HOST_NAME);
        engine::GameObject::DontDestroyOnLoad(host);
        Instance = &host.AddComponent<Container>();
    }
    return *Instance;
}

engine::Task<> Utils::Action(engine::Task<> action) {
    auto handle = Host().StartTask(std::move(action));
    co_await handle;
}

void Utils::ActionDelayed(engine::GameObject* go, float delay, std::function<void()> action) {
    if (!go) {
        engine::Log::Error("go is null");
        return;
    }
    Container& host = Host();
    engine::Behaviour* runner = go->GetComponent<engine::Behaviour>();
    if (!runner) runner = &host;
    runner->StartTask(ActionDelayedCor(delay, std::move(action)));
}

engine::Task<> Utils::ActionDelayedCor(float delay, std::function<void()> action) {
    co_await engine::Seconds(delay);
    action();
}

namespace {

// Where each UTF-16 unit of a UTF-8 text starts, in bytes; a character beyond the basic plane
// takes two units.
struct Units {
    std::vector<std::size_t> starts;  // byte offset of each unit's character
    std::vector<bool> secondHalf;     // the unit is the second half of a pair
};

Units CountUnits(const std::string& s) {
    Units u;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > s.size()) len = 1;
        u.starts.push_back(i);
        u.secondHalf.push_back(false);
        if (len == 4) {
            u.starts.push_back(i);
            u.secondHalf.push_back(true);
        }
        i += len;
    }
    return u;
}

}  // namespace

std::string Utils::Truncate(const std::string& value, int maxChars) {
    const Units units = CountUnits(value);
    if (static_cast<long>(units.starts.size()) <= maxChars) return value;
    std::size_t keep = maxChars > 3 ? static_cast<std::size_t>(maxChars - 3) : 0;
    // Never split a pair: the half would not be a character at all.
    if (keep < units.starts.size() && units.secondHalf[keep]) --keep;
    const std::size_t bytes = keep < units.starts.size() ? units.starts[keep] : value.size();
    return value.substr(0, bytes) + "...";
}
