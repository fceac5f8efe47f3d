#pragma once
#include "app/menu/MenuContext.h"

// The parents' screen, "ChooseModeCanvas", past the gate: the exercise player, the lifehacks,
// sharing, feedback and the maker's panel "AboutCanvas", beside the list of exercises; its
// state ChooseModeState.
void InstallParentsScreen(MenuContext& menu);
