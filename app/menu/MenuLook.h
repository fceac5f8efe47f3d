#pragma once
#include <memory>
#include <string>

#include "app/scenes/Theme.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Build.h"

// What the menu's screens share: round buttons with a word under them, long buttons with an
// icon and a label, the frame of a sub-screen, and the shell and picture frame of a card. Icons
// are white glyphs of assets/art/menu on the button's colour; a glyph that is missing leaves the
// coloured shape and its word, which still read as the button.
namespace MenuLook {

using engine::GameObject;
using engine::Vec2;

// A list that takes part of its screen scrolls over a ground of its own, an opaque plain
// rectangle inside its rounded panel: a frame of the scrolling list then redraws from that ground
// up, never what lies under it (the content's picture behind the games). A list that takes most
// of its screen needs none: every frame it scrolls redraws the whole screen anyway.

// The cells of the menu's grids.
inline constexpr Vec2 GAME_CARD{520, 440};
inline constexpr Vec2 MAT_CARD{400, 400};

// A disc of Color with its icon, the word Caption under it; the whole of it takes the press.
struct RoundLook {
    std::string Name{};
    std::string Icon{};
    engine::Color Color{1, 1, 1, 1};
    float Diameter = 150;
    engine::ui::Words Caption{};
    // Of the whole button, caption included; the disc's when 0.
    float Width = 0;
    Vec2 Anchor{0.5f, 0.5f};
    Vec2 Position{};
};
struct RoundParts {
    GameObject& Object;
    engine::Button& Button;
};
inline constexpr float CAPTION_HEIGHT = 46;
RoundParts RoundButton(engine::ui::Parent parent, const RoundLook& look);

// A rounded bar of Color with its icon on the left and its label beside it.
struct PillLook {
    std::string Name{};
    std::string Icon{};
    engine::Color Color{1, 1, 1, 1};
    engine::ui::Words Label{};
    engine::ui::TextStyle Style = Styles::BUTTON.WithSize(48);
    Vec2 Anchor{0.5f, 0.5f};
    Vec2 Position{};
    Vec2 Size{600, 140};
};
engine::ui::ButtonParts PillButton(engine::ui::Parent parent, const PillLook& look);

// A sub-screen of the menu: Home at the top-left corner, Back beside it where the screen has
// one, the title after them, and a frosted panel below for the screen's content.
enum class BackButton { None, Shown };
enum class ContentPanel { None, Shown };
struct SubScreenParts {
    GameObject& Object;
    engine::Button& Home;
    engine::Button* Back;
    GameObject* Panel;
};
inline constexpr float HEADER_HEIGHT = 210;
SubScreenParts SubScreen(GameObject& menu, const std::string& name, engine::ui::Words title, BackButton back,
                         ContentPanel panel = ContentPanel::Shown);

// A card: a soft shadow, a white face and, when pressable, a Button on the card's root, which a
// layout sizes. The card's pieces go on Face.
struct CardParts {
    GameObject& Object;
    engine::Button* Button;
    GameObject& Face;
};
enum class Pressable { No, Yes };
CardParts Card(GameObject& parent, const std::string& name, Pressable pressable);

// A picture in a rounded warm frame, kept whole (a picture of another shape gets a margin).
struct FrameParts {
    GameObject& Object;
    engine::RawImage& Picture;
};
FrameParts PictureFrame(GameObject& face, std::shared_ptr<engine::Texture> picture, engine::ui::Placement at = {});

// Anchors `object`'s rectangle between the points `min` and `max` of its parent (fractions, from
// the bottom-left), inset by the margins: a piece that keeps its share of a card at any size.
void Span(GameObject& object, Vec2 min, Vec2 max, float left = 0, float top = 0, float right = 0, float bottom = 0);

// A 1 × 1 picture of one colour, for a raw image that must show something.
std::shared_ptr<engine::Texture> PlainTexture(engine::Color color);

}  // namespace MenuLook
