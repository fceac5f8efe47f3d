#pragma once
#include "app/menu/MenuContext.h"

// The list of tip videos, "LifehacksCanvas": one wide card a row, each opening its video; its
// state LifehacksState.
void InstallLifehacksScreen(MenuContext& menu);
