#pragma once
#include "app/menu/MenuContext.h"

// The mats catalogue, "MatsCanvas": every mat's card in a grid of as many columns as the width
// holds, scrolled up and down; its state MatsState.
void InstallMatsScreen(MenuContext& menu);
