#pragma once
#include "app/menu/MenuContext.h"

// "LoadingScreen", over everything while a game's scene loads: the hedgehog, and a bar that
// fills as it loads.
void InstallLoadingScreen(MenuContext& menu);
