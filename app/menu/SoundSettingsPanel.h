#pragma once
#include "app/menu/MenuContext.h"

// "Settings": the panel with the music and voice sliders and its Close button, opened by the
// games screen's sound button; and the settings controller on "Menu/Sound", with the voice that
// greets the child once per run.
void InstallSoundSettings(MenuContext& menu);
