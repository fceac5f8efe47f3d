#pragma once
#include "engine/platform/Share.h"

// What sharing the app sends, wherever it is shared from (the games screen, the parents'
// screen): a title for the sheet and a line of recommendation in the current language, and the
// app's page on the maker's site of that language.
engine::ShareRequest AppShareRequest();
// Hands it to the share sheet.
void ShareApp();
