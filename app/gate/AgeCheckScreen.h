#pragma once
#include "app/gate/AgeCheckController.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Controls.h"

// What the menu scene wires elsewhere once the gate is built.
struct AgeCheckParts {
    // "AgeModal", hidden until the gate opens.
    engine::GameObject& Root;
    // On the menu canvas itself, so that it wires its buttons while the modal is hidden.
    AgeCheckController& Controller;
    engine::Button& Close;
};

// Builds the gate under the menu canvas: a dimmed backdrop over the whole menu with a card that
// spells out the number, shows the digits typed so far and holds a keypad of ten digit buttons
// "0" to "9". `parentsModeButton` (on the games screen) opens it; it is the controller's
// ParentsModeButton and may be set there instead, before the scene's first frame.
AgeCheckParts BuildAgeCheck(engine::GameObject& menu, engine::Button& parentsModeButton);
