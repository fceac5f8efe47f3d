#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"

namespace engine {

// Plays clips on its own object, switched by named triggers. The object's local transform
// when the animator first runs is its rest pose; clips move it relative to that pose, so put
// the animator on a child (the body) that nothing else moves, and tween the parent.
//
//     auto& body = animal.Child("Body")->AddComponent<Animator>();
//     body.AddState("idle", AnimationClip::Breathe(), true);      // the first state is the default
//     body.AddState("jump", AnimationClip::Jump(), true);         // loops until told otherwise
//     body.AddState("nope", AnimationClip::ShakeHead());          // once, then back to idle
//     body.AddTransition("jump", "jump");
//     body.AddTransition("nope", "nope");
//     body.AddTransition("animal_stop", "idle");
//     body.SetTrigger("jump");
//
// A trigger stays set until a transition takes it (or ResetTrigger clears it); a trigger with
// no transition from the current state waits for one. The animator runs in game time unless
// UnscaledTime is set, so a paused game freezes the animals too.
class Animator : public Component {
public:
    bool UnscaledTime = false;
    float Speed = 1;
    // Raised with the state's name whenever a state is entered.
    Event<const std::string&> StateEntered;

    // `next` is the state that follows a clip that does not loop; empty for the default state.
    Animator& AddState(std::string name, AnimationClip clip, bool loop = false, std::string next = "");
    // From `from` (empty: from any state) to `to` when `trigger` is set.
    Animator& AddTransition(std::string trigger, std::string to, std::string from = "");

    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool IsTriggerSet(const std::string& trigger) const;

    // Enters `state` at once, from its start.
    void Play(const std::string& state);
    const std::string& CurrentState() const { return _current; }
    float StateTime() const { return _time; }
    // Takes the object's local transform as the rest pose now.
    void CaptureRestPose();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct State {
        AnimationClip Clip;
        bool Loop = false;
        std::string Next;
    };
    struct Transition {
        std::string Trigger, To, From;
    };

    void Enter(const std::string& state);
    void ApplyPose(const Pose& pose);

    std::unordered_map<std::string, State> _states;
    std::string _default;
    std::vector<Transition> _transitions;
    std::unordered_map<std::string, bool> _triggers;
    std::string _current;
    float _time = 0;
    bool _hasRest = false;
    Vec2 _restPosition, _restScale{1, 1};
    float _restRotation = 0;
};

}  // namespace engine
