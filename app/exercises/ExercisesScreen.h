#pragma once
#include "app/menu/MenuContext.h"
#include "engine/object/Template.h"

// "ExercisesCanvas": the exercise player's screen. The warm-up video as large as the screen
// allows in a dark frame, with a bar under the picture: the step line, the position slider
// under it and the transport (previous step, play, pause, next step) beside them, which hide
// during play and come back at a tap on the video; nothing lies on the picture. The steps, each
// with its picture, title and length, stand beside the video, or under it on a tall screen.
// Without the video's step list the screen says so. Its state ExercisesState, entered from the parents' screen's Exercises and
// from an exercise's Back, where those are installed before it.
void InstallExercisePlayer(MenuContext& menu);

// The step button the player copies for each step.
engine::Template TimingButtonTemplate();
