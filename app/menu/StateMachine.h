#pragma once
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/task/Behaviour.h"

class StateMachine;

// A screen of the menu. Enabling a state enters it and disabling leaves it: the machine does
// both, so exactly one state runs at a time. A state overrides OnEnter, OnUpdate and OnExit;
// it wires its buttons in Awake, which runs when the menu's object first becomes active.
class ObjectState : public engine::Behaviour {
public:
    // The machine that registered the state; empty until registration.
    engine::Ref<StateMachine> Machine;

    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}

    // True when this state's own class is exactly T; a subclass of T does not count.
    template <class T>
    bool Is() const {
        return typeid(*this) == typeid(T);
    }

protected:
    void OnEnable() final;
    void OnDisable() final;
    void Update() final { OnUpdate(); }
};

// Registers the states on its own object when it is enabled, starts in MainState and switches
// between them: the old state's exit runs before the new state's entry.
class StateMachine : public engine::Behaviour {
public:
    // The machine itself, set at registration when empty.
    engine::Ref<StateMachine> Instance;
    // The state that runs; empty until the first switch.
    engine::Ref<ObjectState> Current;

    template <class T>
    void SwitchState() {
        SwitchTo(typeid(T), nullptr);
    }
    // Switches only when `predicate` returns true; it is not called for a class not registered.
    template <class T>
    void SwitchState(const std::function<bool()>& predicate) {
        SwitchTo(typeid(T), &predicate);
    }

    // Raised after every successful switch with the new current state.
    engine::Connection SubscribeSwitchState(const engine::Lifetime& owner, std::function<void(ObjectState&)> handler) {
        return OnSwitchState.Add(owner, std::move(handler));
    }
    void UnsubscribeSwitchState(engine::Connection& connection) { connection.Disconnect(); }

protected:
    void OnEnable() override;
    void Start() override;

private:
    void SwitchTo(const std::type_info& type, const std::function<bool()>* predicate);

    engine::Event<ObjectState&> OnSwitchState;
    // It starts with a handler that does nothing, so that it is never empty.
    engine::Lifetime _ownHandlers;
    std::map<std::type_index, engine::Ref<ObjectState>> states;
};

// One operation per common target state, for the screens and buttons that do not hold the
// machine themselves. The controller of the menu that is open is in Instance.
class StateMachineController : public engine::Behaviour {
public:
    static inline engine::Ref<StateMachineController> Instance;

    void Switch2Main();
    void Switch2ChooseMode();
    void Switch2Mats();
    void Switch2BigMat();
    void Switch2BigLh();
    void Switch2BigEx();
    void Switch2Language();
    void SwitchToReview();

protected:
    void Awake() override;

private:
    template <class T>
    void Switch();

    engine::Ref<::StateMachine> StateMachine;
};
