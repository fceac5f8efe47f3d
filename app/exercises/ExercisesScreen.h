#pragma once
#include "app/menu/MenuContext.h"
#include "engine/object/Template.h"

// "ExercisesCanvas": the exercise player's screen. The warm-up video large on the left in a
// dark frame, with the transport (previous step, play, pause, next step) and the position
// slider over it and a tap on the video bringing them back; the step line under the video; the
// steps down the right, each with its picture, title and length. Without the video's step list
// the screen says so. Its state ExercisesState, entered from the parents' screen's Exercises and
// from an exercise's Back, where those are installed before it.
void InstallExercisePlayer(MenuContext& menu);

// The step button the player copies for each step.
engine::Template TimingButtonTemplate();
