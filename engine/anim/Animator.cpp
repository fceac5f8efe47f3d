/*
 * Moves an object by writing its rest pose plus the current clip's pose into its transform every
 * frame. Update first takes at most one triggered transition, then advances the state's clock,
 * then moves on from a clip that has ended, and last applies the pose. The rest pose has to be
 * captured before the first pose is applied, or the motion would become part of it.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace engine {

Animator& Animator::AddState(std::string name, AnimationClip clip, bool loop, std::string next) {
    if (_default.empty()) _default = name;
    _states[name] = State{std::move(clip), loop, std::move(next)};
    // A first state added while the animator runs is entered here; one added earlier waits for
    // OnEnable.
    if (_current.empty() && IsActiveAndEnabled()) Enter(_default);
    return *this;
}

Animator& Animator::AddTransition(std::string trigger, std::string to, std::string from) {
    _transitions.push_back({std::move(trigger), std::move(to), std::move(from)});
    return *this;
}

void Animator::SetTrigger(const std::string& trigger) { _triggers[trigger] = true; }
void Animator::ResetTrigger(const std::string& trigger) { _triggers[trigger] = false; }

bool Animator::IsTriggerSet(const std::string& trigger) const {
    auto it = _triggers.find(trigger);
    return it != _triggers.end() && it->second;
}

void Animator::Play(const std::string& state) {
    if (!_states.count(state)) {
        Log::Error("Animator on '{}' has no state {}", gameObject().Name(), state);
        return;
    }
    Enter(state);
}

void Animator::CaptureRestPose() {
    _restPosition = gameObject().transform.LocalPosition;
    _restRotation = gameObject().transform.LocalRotation;
    _restScale = gameObject().transform.LocalScale;
    _hasRest = true;
}

void Animator::Enter(const std::string& state) {
    _current = state;
    _time = 0;
    StateEntered.Invoke(state);
}

// Like the usual animators, one that is switched off and on again starts from its default.
void Animator::OnEnable() {
    if (!_default.empty()) Enter(_default);
}

void Animator::Start() {
    if (!_hasRest) CaptureRestPose();
}

void Animator::OnDisable() {
    // Without this an object switched off in mid-clip would stay squashed or turned, and a later
    // capture would take that as its rest.
    if (_hasRest) ApplyPose({});
}

void Animator::Update() {
    if (!_hasRest) CaptureRestPose();
    for (const auto& t : _transitions) {
        // Transitions are tried in the order they were added, and a trigger that does not fit the
        // current state stays set.
        if ((!t.From.empty() && t.From != _current) || !IsTriggerSet(t.Trigger)) continue;
        // Cleared before Play, so that a StateEntered handler may set the same trigger again
        // without losing it.
        ResetTrigger(t.Trigger);
        Play(t.To);
        break;  // one transition a frame
    }
    auto it = _states.find(_current);
    if (it == _states.end()) return;
    _time += (UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * Speed;
    const State& state = it->second;
    const float length = state.Clip.Length();
    // A clip that moves the pose wants the next frame; the still rest pose does not.
    if (length > 0) Runtime::RequestFrame();
    if (state.Loop) {
        if (length > 0) _time = std::fmod(_time, length);
    } else if (_time >= length) {
        const std::string next = state.Next.empty() ? _default : state.Next;
        if (next != _current) {
            // The end pose goes on before Enter, so StateEntered handlers see the finished motion;
            // time past the end is dropped and the next state starts at 0.
            ApplyPose(state.Clip.Sample(length));
            Enter(next);
            // Looked up again because the current state has changed, and a handler may have added
            // states or switched once more.
            it = _states.find(_current);
            if (it == _states.end()) return;
        } else {
            // A state that would follow itself, such as a default that does not loop, holds its
            // last pose instead of restarting.
            _time = length;
        }
    }
    ApplyPose(it->second.Clip.Sample(_time));
}

void Animator::ApplyPose(const Pose& pose) {
    auto& t = gameObject().transform;
    // Computed from the rest pose, not from the current transform, so nothing adds up from frame
    // to frame.
    t.LocalPosition = _restPosition + pose.Offset;
    t.LocalRotation = _restRotation + pose.Rotation;
    t.LocalScale = _restScale * pose.Scale;
}

}  // namespace engine
