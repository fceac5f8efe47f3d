#pragma once
#include <string>

#include "app/scenes/SceneParts.h"
#include "engine/ui/Build.h"

// What every screen of the menu shares: round buttons with an icon, and the frame of a
// sub-screen (its title on top, Home and Back in the top left corner, the same on every one).
namespace MenuChrome {

namespace ui = engine::ui;

struct RoundButtonLook {
    std::string Name{};
    std::string Icon{};  // a picture of assets/art/menu, white on clear
    engine::Color Color{1, 1, 1, 1};
    ui::Placement At{};
};
// A round coloured button with a white icon; the icon's picture lies over the whole button
// so that a press anywhere on it counts.
ui::ButtonParts RoundButton(ui::Parent parent, const RoundButtonLook& look);

struct SubScreenParts {
    engine::GameObject& Object;  // the screen's root, hidden until its state enters
    engine::GameObject& Body;    // where the screen puts its own content, under the title bar
    engine::Text& Title;
    engine::Button& Home;
    engine::Button* Back;  // null for a screen without one
};
// A sub-screen named `name` over the white backdrop: the whole canvas, its title, Home, and
// Back when `withBack`. Hidden when made.
SubScreenParts SubScreen(engine::GameObject& menu, const std::string& name, const ui::Words& title, bool withBack);

// The size of the round buttons of the title bar, and the bar's height.
inline constexpr float BAR_BUTTON = 136;
inline constexpr float BAR_HEIGHT = 176;

}  // namespace MenuChrome
