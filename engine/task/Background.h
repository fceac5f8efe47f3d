#pragma once
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/runtime/Wake.h"
#include "engine/runtime/Workers.h"
#include "engine/task/Task.h"

namespace engine {

// Work for a worker thread whose result a task awaits:
//   auto job = InBackground([bytes] { return Texture::Decode(...); });
//   auto texture = co_await job;
// (Keep the job a named object: g++ 12 destroys the captures of a lambda made inside the
// co_await expression itself one time too many.)
// The job must not touch scene objects. When it ends the frame loop is woken, so the task
// goes on in the next frame without waiting out the frame time.
template <class R>
class BackgroundJob {
public:
    struct State {
        std::atomic<bool> Done{false};
        std::optional<R> Result;
        std::exception_ptr Error;
    };

    explicit BackgroundJob(std::function<R()> job) : _state(std::make_shared<State>()) {
        auto state = _state;
        Workers::Run([state, job = std::move(job)] {
            try {
                state->Result.emplace(job());
            } catch (...) {
                state->Error = std::current_exception();
            }
            state->Done = true;
            Wake::Loop();
        });
    }

    bool IsDone() const { return _state->Done; }

    bool await_ready() const noexcept { return _state->Done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto state = _state;
        detail::Park(detail::RecordOf(h), h, Wait{WaitKind::Signal, 0, 0, [state] { return state->Done.load(); }});
    }
    // Hands the result over (once); rethrows the job's failure.
    R await_resume() {
        if (_state->Error) std::rethrow_exception(_state->Error);
        return std::move(*_state->Result);
    }

private:
    std::shared_ptr<State> _state;
};

template <class F>
auto InBackground(F job) {
    using R = std::invoke_result_t<F>;
    return BackgroundJob<R>(std::function<R()>(std::move(job)));
}

}  // namespace engine
