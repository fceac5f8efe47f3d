#pragma once
#include <vector>

#include "app/menu/MenuContext.h"

// Every screen of the menu, in the order they are drawn: each over those before it.
const std::vector<MenuInstaller>& MenuScreens();
