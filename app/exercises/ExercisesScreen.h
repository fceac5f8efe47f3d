#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/exercises/ExercisesState.h"
#include "app/menu/MenuChrome.h"

// "ExercisesCanvas": the exercise player's screen. The warm-up video large on the left in a
// dark frame, with the transport (previous step, play, pause, next step) and the position
// slider over it and a tap on the video bringing them back; the step line under the video; the
// steps down the right, each with its picture, title and length. Without the video's step list
// the screen says so.
struct ExercisesScreenParts {
    engine::GameObject& Object;  // "ExercisesCanvas"
    engine::Button& Home;
    engine::Button& Back;
    engine::VideoPlayer& Player;
    engine::GameObject& Controls;
    engine::Button& PlayBtn;
    engine::Button& PauseBtn;
    engine::Button& BackwardBtn;
    engine::Button& ForwardBtn;
    engine::Slider& Slider;
    engine::Text& TitleVideo;
    engine::Button& VideoTap;  // over the video: shows the controls again
    engine::RectTransform& StepList;  // the steps' buttons go here
    engine::Template StepButton;
    // The steps and clips read from the app's step list (empty when it is missing).
    std::vector<Timing> Steps;
    std::vector<std::string> StepNames;
    std::shared_ptr<engine::VideoClip> VideoEn;
    std::shared_ptr<engine::VideoClip> VideoRu;

    // Sets the state's references to this screen, its steps and clips; the state's White,
    // music and voice come from the rest of the menu.
    void Wire(ExercisesState& state) const;
};
ExercisesScreenParts BuildExercisesScreen(engine::GameObject& menu);

// The step button the player copies for each step.
engine::Template TimingButtonTemplate();
