#pragma once
#include "app/menu/MenuContext.h"

// The language choice of the menu, "LanguageCanvas": a card with the two languages over the
// backdrop; its state LanguageState.
void InstallLanguageScreen(MenuContext& menu);
