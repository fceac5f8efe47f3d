#pragma once
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>

#include "engine/object/Event.h"
#include "engine/runtime/Wake.h"
#include "engine/task/Task.h"

namespace engine {

// A wait for the next raise of an event:
//   co_await NextRaise(button.OnClick);
//   float value = co_await NextRaise(slider.OnValueChanged);
//   co_await NextRaise(player.EndReached);
// It listens from the moment it is made until the wait is over (or the waiting task stops). It
// gives the raised value (a tuple for several) when the values can be copied, else nothing.
template <class... Args>
class EventWait {
    static constexpr bool KEEPS_VALUES = (std::is_copy_constructible_v<std::remove_cvref_t<Args>> && ...);

public:
    explicit EventWait(Event<Args...>& event) : _state(std::make_shared<State>()), _scope(std::make_unique<Lifetime>()) {
        event.Add(*_scope, [state = _state](Args... args) {
            if (state->Fired) return;
            state->Fired = true;
            Wake::Loop();
            if constexpr (KEEPS_VALUES && sizeof...(Args) > 0) state->Values.emplace(args...);
        });
    }

    bool await_ready() const noexcept { return _state->Fired; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Park(detail::RecordOf(h), h, Wait{WaitKind::Signal, 0, 0, [state = _state] { return state->Fired; }});
    }
    auto await_resume() {
        _scope.reset();  // stop listening
        if constexpr (!KEEPS_VALUES || sizeof...(Args) == 0)
            return;
        else if constexpr (sizeof...(Args) == 1)
            return std::get<0>(std::move(*_state->Values));
        else
            return std::move(*_state->Values);
    }

private:
    struct State {
        bool Fired = false;
        std::optional<std::tuple<std::remove_cvref_t<Args>...>> Values;
    };
    std::shared_ptr<State> _state;
    std::unique_ptr<Lifetime> _scope;
};

template <class... Args>
EventWait<Args...> NextRaise(Event<Args...>& event) {
    return EventWait<Args...>(event);
}

}  // namespace engine
