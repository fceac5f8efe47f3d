/*
 * Drives the menu's screens as state components on one object. The first enable indexes the states
 * by class and turns them off; a switch then looks up its target, disables the old state and
 * enables the new one, which is what triggers exit and entry. The controller forwards plain calls
 * to the machine on its own object.
 */
#include "app/menu/StateMachine.h"

#include <stdexcept>

#include "app/menu/MenuStates.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

using engine::Log;

// A state enabled before its registration has no Machine yet, so it neither logs nor enters.
void ObjectState::OnEnable() {
    if (!Machine) return;
    Log::Info("[{0}] OnEnterState {1}", Machine->ClassName(), ClassName());
    OnEnter();
}

void ObjectState::OnDisable() {
    if (!Machine) return;
    Log::Info("[{0}] OnExitState {1}", Machine->ClassName(), ClassName());
    OnExit();
}

void StateMachine::OnEnable() {
    // A filled map means an earlier enable did the registering; adding the same states again would
    // throw below.
    if (!states.empty()) return;
    if (!Instance) Instance = this;
    OnSwitchState.Add(_ownHandlers, [](ObjectState&) {});
    for (ObjectState* state : gameObject().GetComponents<ObjectState>()) {
        if (!states.emplace(typeid(*state), state).second)
            throw std::logic_error("a second state of the class " + state->ClassName() + " on " + gameObject().Path());
        state->Machine = this;
        state->SetEnabled(false);
    }
}

void StateMachine::Start() { SwitchState<MainState>(); }

void StateMachine::SwitchTo(const std::type_info& type, const std::function<bool()>* predicate) {
    auto it = states.find(type);
    if (it == states.end() || !it->second) {
        Log::Error("[{0}] Can't switch state to {1}, state is not found", ClassName(), engine::ClassNameOf(type));
        return;
    }
    // Refusing here, before anything is disabled, leaves the old state running.
    if (predicate && !(*predicate)()) return;
    // OnExit still finds the old state in Current, OnEnter already finds the new one, and
    // subscribers hear last.
    if (Current && Current->IsActiveAndEnabled()) Current->SetEnabled(false);
    Current = it->second;
    Current->SetEnabled(true);
    OnSwitchState.Invoke(*Current);
}

void StateMachineController::Awake() {
    if (!Instance) Instance = this;
    // The member StateMachine hides the class of that name in this scope, hence the leading ::.
    StateMachine = gameObject().GetComponent<::StateMachine>();
}

template <class T>
void StateMachineController::Switch() {
    if (!StateMachine) {
        Log::Error("StateMachine is null");
        return;
    }
    StateMachine->SwitchState<T>();
}

void StateMachineController::Switch2Main() { Switch<MainState>(); }
void StateMachineController::Switch2ChooseMode() { Switch<ChooseModeState>(); }
void StateMachineController::Switch2Mats() { Switch<MatsState>(); }
void StateMachineController::Switch2BigMat() { Switch<MatsBigState>(); }
void StateMachineController::Switch2BigLh() { Switch<LifehackBigState>(); }
void StateMachineController::Switch2BigEx() { Switch<ExerciseBigState>(); }
void StateMachineController::Switch2Language() { Switch<LanguageState>(); }
void StateMachineController::SwitchToReview() { Switch<ReviewState>(); }
