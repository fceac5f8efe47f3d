#pragma once
#include "app/menu/MenuContext.h"

// The parental gate, "AgeModal", over the whole menu: a veiled card that spells out a number,
// shows the digits typed so far and holds a keypad of ten digit buttons "0" to "9". The games
// screen's parents' button opens it for the parents' screen; the grown-ups' buttons of the
// games screen open through it. Its controller is on the menu's canvas, so that it wires its
// buttons while the modal is hidden.
void InstallAgeCheck(MenuContext& menu);
