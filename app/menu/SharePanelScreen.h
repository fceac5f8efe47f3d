#pragma once
#include "app/menu/SharePanel.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Controls.h"

// What the menu scene wires elsewhere once the share panel is built.
struct SharePanelParts {
    // "SharePanel", hidden until something is shared.
    engine::GameObject& Root;
    // On the menu canvas itself: it is the share service from the menu's first frame on.
    SharePanelController& Controller;
    engine::Button& Close;
};

// Builds the share panel under the menu canvas: a dimmed backdrop with a card showing the title,
// the subject and the link, with "Copy link", "Send by e-mail" and Close.
SharePanelParts BuildSharePanel(engine::GameObject& menu);
