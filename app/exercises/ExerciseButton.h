#pragma once
#include "engine/task/Behaviour.h"

// Put on a button that opens the exercise player: a press switches the menu's machine (the
// one the parents' screen belongs to) to the player.
class ExerciseButton : public engine::Behaviour {
protected:
    void Awake() override;
};
