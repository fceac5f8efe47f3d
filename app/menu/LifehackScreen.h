#pragma once
#include "app/menu/MenuContext.h"

// A tip video, "LifehackCanvas": the video with its cover, play/pause and a position slider;
// the menu's music falls silent while it plays. Its controller LifehackScreenController and its
// state LifehackBigState.
void InstallLifehackScreen(MenuContext& menu);
