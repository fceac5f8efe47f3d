#pragma once
#include "app/menu/MenuContext.h"

// "SharePanel", hidden until something is shared: a veiled card showing the title, the subject
// and the link, with "Copy link", "Send by e-mail" and Close. Its controller, on the menu's
// canvas, is the share service from the menu's first frame on.
void InstallSharePanel(MenuContext& menu);
