#pragma once
#include "app/exercises/ExercisesState.h"
#include "app/menu/MenuChrome.h"

// The exercise player's screen. Until the player is built it says that the exercises are on
// their way.
struct ExercisesScreenParts {
    engine::GameObject& Object;  // "ExercisesCanvas"
    engine::Button& Home;
};
ExercisesScreenParts BuildExercisesScreen(engine::GameObject& menu);
