/*
 * Moves, turns and scales objects, or feeds a changing number to a function, over a set time. The
 * factories in Tweens fill a shared TweenState through Make and put it in World's list, whose Step
 * runs from a frame hook, advances each state and ends it through Finish. Handles and waiting
 * tasks hold the same state, so killing a tween means setting Dead; the list drops dead entries at
 * the end of a step.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object/Failure.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace engine {

enum class TweenKind { Move, MoveLocal, Rotate, RotateLocal, ScaleLocal, Value };

// Everything about one tween, shared by the list, its handles and the tasks that wait for it. The
// fields from MadeInFrame on are the progress of the run, not what the caller asked for.
struct TweenState {
    TweenKind Kind;
    Ref<GameObject> Target;
    Vec2 To;            // position or scale
    float ToAngle = 0;  // rotation
    RotateMode Mode = RotateMode::Shortest;
    float FromValue = 0, ToValue = 0;   // a value tween's ends
    std::function<void(float)> Setter;  // and where its value goes
    float Duration = 0;
    Ease Curve = Ease::OutQuad;
    bool Unscaled = false;
    std::function<void()> Callback;
    // Weak, so a tween does not keep the owner alive. CallbackOwner may be used only while this
    // token has not expired.
    std::weak_ptr<LifeToken> CallbackOwnerToken;
    const Lifetime* CallbackOwner = nullptr;
    bool Completed = false;

    std::uint64_t MadeInFrame = 0;
    bool Begun = false;
    Vec2 From;
    float FromAngle = 0, Turn = 0;
    double Elapsed = 0;
    bool Dead = false;
};

namespace {

// Brings an angle into (-180, 180]. std::remainder can give -180 itself, which becomes 180, so a
// half turn has one direction.
float WrapDegrees(float degrees) {
    float d = std::remainder(degrees, 360.0f);
    if (d <= -180.0f) d += 360.0f;
    return d;
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

// Reads the start from the object on the first step, not when the tween is made, so changes made
// in between count. A value tween was given its start already.
void Begin(TweenState& s, GameObject& o) {
    s.Begun = true;
    switch (s.Kind) {
        case TweenKind::Move: s.From = o.WorldPosition(); break;
        case TweenKind::MoveLocal: s.From = o.transform.LocalPosition; break;
        case TweenKind::ScaleLocal: s.From = o.transform.LocalScale; break;
        case TweenKind::Value: break;
        case TweenKind::Rotate:
        case TweenKind::RotateLocal: {
            s.FromAngle = s.Kind == TweenKind::Rotate ? o.WorldRotation() : o.transform.LocalRotation;
            const float delta = s.ToAngle - s.FromAngle;
            // From 350 to 10 the delta is -340: Shortest wraps it to a turn of 20, Full goes back
            // the whole 340.
            s.Turn = s.Mode == RotateMode::Shortest ? WrapDegrees(delta) : delta;
            break;
        }
    }
}

// Writes the state at eased fraction `k`. Finish passes 1, which writes the target itself instead
// of a sum that rounding could leave slightly off.
void Apply(TweenState& s, GameObject& o, float k) {
    switch (s.Kind) {
        case TweenKind::Move: o.SetWorldPosition(k >= 1 ? s.To : Lerp(s.From, s.To, k)); break;
        case TweenKind::MoveLocal: o.transform.LocalPosition = k >= 1 ? s.To : Lerp(s.From, s.To, k); break;
        case TweenKind::ScaleLocal: o.transform.LocalScale = k >= 1 ? s.To : Lerp(s.From, s.To, k); break;
        case TweenKind::Value:
            if (s.Setter) s.Setter(k >= 1 ? s.ToValue : s.FromValue + (s.ToValue - s.FromValue) * k);
            break;
        case TweenKind::Rotate:
        case TweenKind::RotateLocal: {
            // Turning from 350 to 10 the short way passes 360 at k = 0.5, and the end writes 10,
            // not 370.
            const float angle = k >= 1 ? s.ToAngle : s.FromAngle + s.Turn * k;
            // Only a local rotation is stored, so a world angle has the parent's taken off. It is
            // read again on each step, so the tween keeps its course while the parent turns.
            const float parent = s.Kind == TweenKind::Rotate && o.Parent() ? o.Parent()->WorldRotation() : 0.0f;
            o.transform.LocalRotation = angle - parent;
            break;
        }
    }
}

// The running tweens. The frame hook owns this list, so that Runtime::Reset, which drops every
// hook, drops the tweens of the run it ends too; the next tween made finds the hook gone (the
// weak link expired) and registers a fresh one.
class World {
public:
    // Use the reference at once and do not store it: Runtime::Reset drops the hook and the list
    // with it.
    static World& Get() {
        static std::weak_ptr<World> current;
        auto world = current.lock();
        if (!world) {
            world = std::make_shared<World>();
            current = world;
            Runtime::AddHook(FramePhase::Tweens, [world] { world->Step(); });
        }
        return *world;  // the hook keeps it alive
    }

    // While Step walks `_tweens`, new ones wait in `_added`, so the list does not grow under the
    // loop.
    void Add(std::shared_ptr<TweenState> s) { (_stepping ? _added : _tweens).push_back(std::move(s)); }

    // Only marks, because a callback may call this in the middle of a step. It looks in `_added`
    // too, to catch tweens made earlier in that step.
    std::size_t Kill(GameObject& target) {
        std::size_t n = 0;
        for (auto* list : {&_tweens, &_added})
            for (auto& s : *list)
                if (!s->Dead && s->Target.Get() == &target) {
                    s->Dead = true;
                    ++n;
                }
        return n;
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (auto* list : {&_tweens, &_added})
            for (auto& s : *list) n += !s->Dead && s->Target ? 1 : 0;
        return n;
    }

    void Step() {
        // Asked before stepping, while tweens that end in this step are still listed, so a task
        // waiting for one gets a frame to notice it.
        if (!_tweens.empty() || !_added.empty()) Runtime::RequestFrame();
        _stepping = true;
        for (std::size_t i = 0; i < _tweens.size(); ++i) {
            auto s = _tweens[i];  // a callback may add tweens: keep this one alive
            StepOne(*s);
        }
        _stepping = false;
        // Runs before the merge, so a tween killed while still in `_added` moves over and is
        // dropped by the next step.
        std::erase_if(_tweens, [](auto& s) { return s->Dead; });
        for (auto& s : _added) _tweens.push_back(std::move(s));
        _added.clear();
    }

    // Shared by StepOne, when the time is up, and Tween::Complete. On a dead tween it does nothing
    // more, so the callback cannot run twice.
    static void Finish(TweenState& s) {
        GameObject* o = s.Target.Get();
        if (s.Dead || !o || o->IsDestroyed()) {
            s.Dead = true;
            return;
        }
        if (!s.Begun) Begin(s, *o);
        Apply(s, *o, 1);
        s.Dead = true;
        s.Completed = true;
        // Dead and Completed are set by now, so the callback sees a finished tween. Moving it out
        // frees what it captured once it returns, even if a handle keeps the state; a moved-from
        // std::function has no certain content, hence the explicit null.
        auto callback = std::move(s.Callback);
        s.Callback = nullptr;
        if (callback && !s.CallbackOwnerToken.expired())
            Guarded(s.CallbackOwner, "A tween's completion", callback);
    }

private:
    static void StepOne(TweenState& s) {
        if (s.Dead) return;
        GameObject* o = s.Target.Get();
        if (!o || o->IsDestroyed()) {
            s.Dead = true;
            return;
        }
        // A tween made during this frame starts with the next one.
        if (Time::FrameCount() <= s.MadeInFrame) return;
        if (!s.Begun) Begin(s, *o);
        // Both deltas come from a frame capped at 0.333 s, so after a stall of 2 s even an
        // unscaled tween moves on by 0.333 s.
        s.Elapsed += s.Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        // A hair's tolerance, so a whole number of fixed steps ends on the frame it should.
        if (s.Duration <= 0 || s.Elapsed >= s.Duration - 1e-6) {
            Finish(s);
            return;
        }
        Apply(s, *o, Evaluate(s.Curve, static_cast<float>(s.Elapsed / s.Duration)));
    }

    std::vector<std::shared_ptr<TweenState>> _tweens, _added;
    bool _stepping = false;
};

// Kinds that turn ignore `to`, the others ignore `toAngle`. The ease stays OutQuad until SetEase
// is called.
Tween Make(TweenKind kind, GameObject& target, Vec2 to, float toAngle, float seconds, RotateMode mode) {
    auto s = std::make_shared<TweenState>();
    s->Kind = kind;
    s->Target = Ref<GameObject>(target);
    s->To = to;
    s->ToAngle = toAngle;
    s->Mode = mode;
    s->Duration = seconds;
    s->MadeInFrame = Time::FrameCount();
    World::Get().Add(s);
    // Made after this frame's tweens stepped (a scene's Awake, a destroy), it still gets the
    // next frame, and so does a task that waits for it.
    Runtime::RequestFrame();
    return Tween(s);
}

}  // namespace

// On an empty handle this and the other setters do nothing. The curve is read on each step, so
// changing it midway can make the object jump.
Tween& Tween::SetEase(Ease ease) {
    if (_state) _state->Curve = ease;
    return *this;
}

// Holds one callback: a second call replaces the first, and one set after the end is not called.
Tween& Tween::OnComplete(const Lifetime& owner, std::function<void()> callback) {
    if (_state) {
        _state->Callback = std::move(callback);
        _state->CallbackOwnerToken = owner.Token();
        _state->CallbackOwner = &owner;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (_state) _state->Unscaled = unscaled;
    return *this;
}

// Completed stays as it was, so a task waiting for a running tween gets false.
void Tween::Kill() {
    if (_state) _state->Dead = true;
}

// Works at once, without waiting for a frame: the callback runs inside this call.
void Tween::Complete() {
    if (_state) World::Finish(*_state);
}

bool Tween::IsActive() const {
    return _state && !_state->Dead && _state->Target && !_state->Target->IsDestroyed();
}

bool Tween::IsCompleted() const { return _state && _state->Completed; }

// True for an empty handle as well, so such a wait never suspends and EndCheck can use the state
// without a null check.
bool Tween::Awaiter::await_ready() const noexcept {
    return !State || State->Dead || !State->Target || State->Target->IsDestroyed();
}
bool Tween::Awaiter::await_resume() const noexcept { return State && State->Completed; }
std::function<bool()> Tween::Awaiter::EndCheck() const {
    // The copied pointer keeps the state alive after the handle and the list have let go of it.
    return [state = State] { return state->Dead || !state->Target || state->Target->IsDestroyed(); };
}

Tween Tweens::Move(GameObject& target, Vec2 worldPosition, float seconds) {
    return Make(TweenKind::Move, target, worldPosition, 0, seconds, RotateMode::Shortest);
}
Tween Tweens::MoveLocal(GameObject& target, Vec2 localPosition, float seconds) {
    return Make(TweenKind::MoveLocal, target, localPosition, 0, seconds, RotateMode::Shortest);
}
Tween Tweens::Rotate(GameObject& target, float worldDegrees, float seconds, RotateMode mode) {
    return Make(TweenKind::Rotate, target, {}, worldDegrees, seconds, mode);
}
Tween Tweens::RotateLocal(GameObject& target, float localDegrees, float seconds, RotateMode mode) {
    return Make(TweenKind::RotateLocal, target, {}, localDegrees, seconds, mode);
}
Tween Tweens::ScaleLocal(GameObject& target, Vec2 localScale, float seconds) {
    return Make(TweenKind::ScaleLocal, target, localScale, 0, seconds, RotateMode::Shortest);
}

Tween Tweens::Value(GameObject& target, float from, float to, float seconds, std::function<void(float)> apply) {
    Tween tween = Make(TweenKind::Value, target, {}, 0, seconds, RotateMode::Shortest);
    // Filling these in after Make has listed the tween is in time, because it does not step in the
    // frame it was made in.
    tween._state->FromValue = from;
    tween._state->ToValue = to;
    tween._state->Setter = std::move(apply);
    return tween;
}

std::size_t Tweens::Kill(GameObject& target) { return World::Get().Kill(target); }
std::size_t Tweens::ActiveCount() { return World::Get().Count(); }

}  // namespace engine
