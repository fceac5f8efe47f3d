#pragma once
#include <string>
#include <vector>

#include "engine/object/GameObject.h"

// What the eye checks on a screenshot of one screen, as lines naming what is wrong: controls
// and texts inside the screen and apart from each other, every text inside its box, nothing
// smaller than a finger or an eye can use. Sizes are canvas units; `screen` is the root of
// what is checked, laid out in the last frame.
struct ScreenLimits {
    float MinTarget = 120;  // a touch target's width and height
    int MinText = 32;       // the size a text was drawn at
};
std::vector<std::string> ScreenProblems(engine::GameObject& screen, const ScreenLimits& limits = {});

// Saves the frame as `name`.png in the folder ZAVIKOM_SCREENSHOTS names, when it names one, so
// that the screens can be looked at after a run; nothing otherwise.
void SaveScreenshotIfAsked(const std::string& name);
