#pragma once
#include "app/menu/MenuContext.h"

// The games screen, "GameCanvas", where a child plays: the logo, the game cards, the mats, the
// child's buttons (language, sound, the way to the parents) and the grown-ups' links; its state
// MainState. It leaves the sound and parents' buttons in the context for their panels.
void InstallGamesScreen(MenuContext& menu);
