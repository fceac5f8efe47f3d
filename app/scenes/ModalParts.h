#pragma once
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Build.h"

// What the menu's modal cards share: a backdrop that dims the menu and takes every touch, so
// nothing behind the card can be pressed, and a white card with its soft shadow.
struct ModalParts {
    // The backdrop, named for the modal; it starts hidden.
    engine::GameObject& Object;
    engine::GameObject& Card;
};
ModalParts ModalCard(engine::GameObject& menu, const std::string& name, engine::Vec2 size);

// A round button with a white icon from assets/art. Until the picture exists the button shows
// Fallback on its colour instead, so the screen still reads.
struct RoundIconLook {
    std::string Name{};
    std::string Icon{};
    engine::ui::Words Fallback{};
    engine::Color Color{1, 1, 1, 1};
    float Size = 140;
    engine::ui::Placement At{};
};
engine::ui::ButtonParts RoundIconButton(engine::ui::Parent parent, const RoundIconLook& look);
