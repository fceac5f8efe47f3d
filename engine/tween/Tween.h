#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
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
// then call back once. A tween whose object is destroyed dies with it, without calling back.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& OnComplete(std::function<void()> callback);
    // Counts unscaled real time, so it runs on while the game is paused.
    Tween& SetUnscaled(bool unscaled = true);

    // Stops where it is; no callback.
    void Kill();
    // Jumps to the end and calls back, as if its time had run out now.
    void Complete();
    // Running: not finished, not killed, its object alive.
    bool IsActive() const;

private:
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

    // Kills every tween of `target`; returns how many ran.
    static std::size_t Kill(GameObject& target);
    static std::size_t ActiveCount();
};

}  // namespace engine
