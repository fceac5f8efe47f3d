#pragma once
#include "app/menu/StateMachine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Controls.h"

// The exercise player's state. Until the player is built it shows its screen, which says the
// exercises are coming soon, with the way home.
class ExercisesState : public ObjectState {
public:
    engine::Ref<engine::GameObject> Screen;
    engine::Ref<engine::Button> Home;
    engine::Ref<engine::Button> Back;
    engine::Ref<engine::GameObject> White;

    void OnEnter() override;
    void OnExit() override;

protected:
    void Awake() override;
};
