#pragma once
#include <functional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/task/Behaviour.h"
#include "engine/task/Task.h"

// Deferred actions for code without a scene object of its own, and title shortening.
class Utils {
public:
    // The component on the persistent task host; it only gives tasks a place to run.
    class Container : public engine::Behaviour {};

    // A task that, when first stepped, starts `action` on the persistent host (so it outlives
    // the caller's object and scene) and ends when `action` has ended.
    static engine::Task<> Action(engine::Task<> action);
    // Calls `action` once after `delay` seconds of game time, on the first task-capable
    // component of `go` (so it is dropped if `go` goes away first), else on the host.
    static void ActionDelayed(engine::GameObject* go, float delay, std::function<void()> action);
    // `value` cut to `maxChars` UTF-16 units, the last three being "...".
    static std::string Truncate(const std::string& value, int maxChars);

    static constexpr const char* HOST_NAME = "CoroutineManager";

private:
    static Container& Host();
    static engine::Task<> ActionDelayedCor(float delay, std::function<void()> action);
    static inline engine::Ref<Container> Instance;
};
