#pragma once
#include "app/menu/MenuContext.h"

// The real menu, every screen installed, for a test building its scene. A content service with
// empty lists (as a download run leaves them when the server has nothing) is made first unless
// there is one; the test fills it before the menu's first frame.
MenuContext BuildTestMenu();
