#pragma once
#include "app/menu/MenuContext.h"

// A mat's detail, "MatCanvas": its name, its picture (a press plays its sound again) and its
// description; its controller MatScreenController and its state MatsBigState.
void InstallMatScreen(MenuContext& menu);
