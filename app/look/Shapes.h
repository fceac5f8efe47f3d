#pragma once
#include <memory>
#include <string>

#include "app/look/Theme.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Build.h"

// The shapes every screen of the app is made of: one round button, one long button, one panel
// (a card of a list, a modal card, a framed part of a screen), one sub-screen frame with Home
// always in the same place, and the smaller pieces they share. A screen picks a shape and fills
// in its fields; it never draws a button or a card of its own, so that every screen looks and
// sits the same. Icons are named by what they show (IconFile in Art.h).
namespace Look {

using engine::GameObject;
using engine::Vec2;

// A canvas root for an app screen: the 1920 × 1080 layout kept whole on any screen shape, the
// longer side growing.
GameObject& AppCanvas(const std::string& name);

// A disc of Color with its icon and, when there is a caption, the word under it; the whole of it
// takes the press. The icon is always there ("Disc/Icon"), clear while its picture is missing,
// so that a control may change it; Fallback is written on the disc instead while the picture is
// missing, where a glyph must read.
inline constexpr float ROUND = 140;
inline constexpr float CAPTION_HEIGHT = 46;
struct RoundLook {
    std::string Name{};
    std::string Icon{};
    engine::ui::Words Fallback{};
    engine::Color Color{1, 1, 1, 1};
    float Diameter = ROUND;
    // The icon's margin inside the disc, as a share of the diameter.
    float Margin = 0.2f;
    engine::ui::Words Caption{};
    // A ground under the caption, for a button that stands on a picture the words might not
    // read on (the menu's background comes from the content); none when clear.
    engine::Color CaptionGround = Palette::CLEAR;
    // Of the whole button, caption included; the disc's when 0.
    float Width = 0;
    Vec2 Anchor{0.5f, 0.5f};
    Vec2 Position{};
};
struct RoundParts {
    GameObject& Object;
    engine::Button& Button;
    engine::Image& Icon;
};
RoundParts RoundButton(engine::ui::Parent parent, const RoundLook& look);

// A rounded bar of Color with its icon on the left and its label beside it (in the middle
// without an icon).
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

// A rounded panel: its shadow, its face, and what the screen puts on it, all under the panel's
// object. A soft shadow lets what is behind show through; a solid one is cheaper where many
// panels scroll over a light ground (a list's cards), and only its strip under the lower edge
// is drawn. A pressable panel is one big button.
enum class Shadow { Soft, Solid, None };
enum class Pressable { No, Yes };
struct PanelLook {
    std::string Name{};
    engine::Color Color = Palette::WHITE;
    // A painted face instead of a plain one (the games' cards).
    std::shared_ptr<engine::Sprite> Face{};
    int Radius = Corners::PANEL;
    Look::Shadow Shadow = Shadow::Soft;
    Look::Pressable Pressable = Pressable::No;
    engine::ui::Placement At{};
};
struct PanelParts {
    GameObject& Object;
    engine::Image& Face;
    // Null unless pressable.
    engine::Button* Button;
};
PanelParts Panel(engine::ui::Parent parent, const PanelLook& look);

// A panel that opens over everything: a veil over the whole parent that takes every touch, so
// nothing behind can be pressed, and a white panel "Card" in its middle. It starts hidden.
struct ModalParts {
    GameObject& Object;  // the veil, named for the modal
    GameObject& Card;
};
ModalParts ModalPanel(GameObject& parent, const std::string& name, Vec2 size);

// A screen of the menu over its cream backdrop: Home in the top left corner (the same place and
// size on every screen), Back beside it where the screen has one, the title after them, and the
// screen's own part below: a plain "Body", a frosted "Panel", or nothing, the screen putting its
// pieces straight on the screen within BodyArea(). Hidden when made.
inline constexpr float MARGIN = 40;
inline constexpr float BAR_BUTTON = ROUND;
inline constexpr float BAR_TOP = 18;
inline constexpr float HEADER_HEIGHT = BAR_TOP + BAR_BUTTON + 26;
inline constexpr float BOTTOM_MARGIN = 32;
enum class BackButton { None, Shown };
enum class Body { None, Plain, Panel };
struct SubScreenLook {
    std::string Name{};
    engine::ui::Words Title{};
    BackButton Back = BackButton::None;
    Look::Body Body = Body::Plain;
    // Room kept free at the right of the title bar, for a control of the screen's own there.
    float TitleRight = 60;
};
struct SubScreenParts {
    GameObject& Object;
    engine::Button& Home;
    engine::Button* Back;
    engine::Text& Title;
    // Null for Body::None.
    GameObject* Body;
};
SubScreenParts SubScreen(GameObject& menu, const SubScreenLook& look);
// Where a sub-screen's own part goes.
engine::ui::Placement BodyArea();

// A picture in a rounded warm frame, kept whole (a picture of another shape gets a margin of the
// frame's ground).
struct FrameParts {
    GameObject& Object;
    engine::RawImage& Picture;
};
FrameParts PictureFrame(engine::ui::Parent parent, const std::string& name, std::shared_ptr<engine::Texture> picture,
                        engine::ui::Placement at = {}, float inset = 12);

// A slider big enough for a finger: a thick track, a round handle with a ring of the fill's
// colour, and a rectangle of `height` that takes the touch.
engine::ui::SliderParts BigSlider(engine::ui::Parent parent, const std::string& name, engine::Color fill,
                                  engine::ui::Placement at, float height);

// A bar that fills from the left: a white track with a Fill of its own colour.
struct BarLook {
    std::string Name{};
    std::string FillName = "Fill";
    engine::Color Color = Palette::TANGERINE;
    engine::ui::Placement At{};
};
engine::ui::ImageParts ProgressBar(engine::ui::Parent parent, const BarLook& look);

// What shows over everything while a game's scene loads: the start screens' sky, the hedgehog,
// a bar ("Progress/progressLoading") and a word under it. Hidden when made.
struct LoadingParts {
    GameObject& Object;
    engine::Image& Fill;
};
LoadingParts LoadingScreen(GameObject& parent, const engine::ui::Words& caption);

// A scroll view of words a parent reads, laid out top to bottom; what goes in it goes under its
// Content. ReadingText is a text in it that wraps at the view's width and is as tall as its lines.
engine::ui::ScrollViewParts Reading(engine::ui::Parent parent, const std::string& name, engine::ui::Placement at,
                                    float spacing = 24);
engine::Text& ReadingText(GameObject& content, const std::string& name, const engine::ui::Words& words = {},
                          const engine::ui::TextStyle& style = Styles::READING.WithBestFit(false));

// The banner that says there is no connection, as the start-up screens and the menu show it:
// white words (a child "Text") on berry. It starts hidden; its screen shows it.
engine::ui::ImageParts NoConnectionNotice(GameObject& parent, const std::string& name, engine::ui::Placement at);

// Anchors `object`'s rectangle between the points `min` and `max` of its parent (fractions, from
// the bottom-left), inset by the margins: a piece that keeps its share of a card at any size.
void Span(GameObject& object, Vec2 min, Vec2 max, float left = 0, float top = 0, float right = 0, float bottom = 0);

}  // namespace Look
