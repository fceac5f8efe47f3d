#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/task/Task.h"
#include "engine/tween/Ease.h"

namespace engine {

struct TweenState;

enum class RotateMode {
    Shortest,  // the short way round: from 350 to 10 degrees turns 20 degrees
    Full,      // exactly from the start angle to the target, however many turns that is
};

// A running move, rotation or scaling of one object, seen from outside. Tweens start from
// where the object is when they first step (the frame after they were made), run in game time
// unless told otherwise (frozen while the time scale is 0), end exactly on their target and
// then call back once. A tween whose object is destroyed dies with it, without calling back;
// the callback also names its owner and is not called once the owner is gone. A task can wait
// for a tween: `bool finished = co_await tween;` (false when it was killed or lost its object).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& OnComplete(const Lifetime& owner, std::function<void()> callback);
    // Counts unscaled real time, so it runs on while the game is paused.
    Tween& SetUnscaled(bool unscaled = true);

    // Stops where it is; no callback.
    void Kill();
    // Jumps to the end and calls back, as if its time had run out now.
    void Complete();
    // Running: not finished, not killed, its object alive.
    bool IsActive() const;
    // Ran to its end (by time or Complete).
    bool IsCompleted() const;

    struct Awaiter {
        std::shared_ptr<TweenState> State;
        bool await_ready() const noexcept;
        // Needs no wake of its own: the tweens ask for a frame in every frame in which one of
        // them is left, the one it ends, is killed or loses its object in included.
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            detail::Park(detail::RecordOf(h), h, Wait{WaitKind::Signal, 0, 0, EndCheck()});
        }
        bool await_resume() const noexcept;
        std::function<bool()> EndCheck() const;
    };
    Awaiter operator co_await() const { return {_state}; }

private:
    friend class Tweens;
    std::shared_ptr<TweenState> _state;
};

// Makes tweens. They are stepped once a frame after the tasks.
class Tweens {
public:
    static Tween Move(GameObject& target, Vec2 worldPosition, float seconds);
    static Tween MoveLocal(GameObject& target, Vec2 localPosition, float seconds);
    // Degrees, counter-clockwise, of the object in the world.
    static Tween Rotate(GameObject& target, float worldDegrees, float seconds, RotateMode mode = RotateMode::Shortest);
    static Tween RotateLocal(GameObject& target, float localDegrees, float seconds,
                             RotateMode mode = RotateMode::Shortest);
    static Tween ScaleLocal(GameObject& target, Vec2 localScale, float seconds);
    // Any number that belongs to `target` (a camera's zoom, a bar's fill), from `from` to `to`:
    // `apply` is handed each step's value. Like the others it dies with `target`, and `apply` is
    // never called once `target` is gone.
    static Tween Value(GameObject& target, float from, float to, float seconds, std::function<void(float)> apply);

    // Kills every tween of `target`; returns how many ran.
    static std::size_t Kill(GameObject& target);
    static std::size_t ActiveCount();
};

}  // namespace engine
