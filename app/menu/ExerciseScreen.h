#pragma once
#include "app/menu/MenuContext.h"

// An exercise's detail, "ExerciseCanvas": its title, picture, what it needs and its description,
// with a button for its photos; and "BigPhotoCanvas" over it, the photos one at a time, full
// size. Its controller ExerciseScreenController and its state ExerciseBigState.
void InstallExerciseScreen(MenuContext& menu);
