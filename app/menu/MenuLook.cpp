/*
 * Builds the pieces that the menu's screens share out of plain rectangles, images, texts and
 * buttons, and hands back references to the parts a caller wires or fills. Pieces are added in
 * drawing order, so a shadow comes before the shape that covers it. SubScreen takes its corner
 * buttons from RoundButton, and PictureFrame goes on the face that Card returns. Nothing is kept
 * between calls.
 */
#include "app/menu/MenuLook.h"

#include <algorithm>

#include "app/scenes/SceneParts.h"

namespace ui = engine::ui;
using engine::Anchor;

namespace MenuLook {

namespace {

// How far a shadow shows below its shape; round buttons and cards share it.
constexpr float SHADOW_DROP = 8;

// Null stands for "no icon", and both Glyph and PillButton accept it.
std::shared_ptr<engine::Sprite> IconSprite(const std::string& icon) { return icon.empty() ? nullptr : ArtSprite(icon); }

// The glyph on a button, inside `parent` by `inset`; nothing where the picture is missing.
void Glyph(GameObject& parent, std::shared_ptr<engine::Sprite> sprite, float inset) {
    if (!sprite) return;
    ui::Image(parent, {.Name = "Icon", .Sprite = sprite, .PreserveAspect = true, .RaycastTarget = false,
                       .At = ui::Stretch(inset, inset, inset, inset)});
}

}  // namespace

RoundParts RoundButton(ui::Parent parent, const RoundLook& look) {
    // Without a caption no height is reserved for one, so the button is just its disc.
    const bool captioned = !look.Caption.Literal.empty() || look.Caption.Localized();
    const float d = look.Diameter;
    // Width can only widen the button: the about panel's links, with Diameter 130 and Width 200,
    // get 200 × 176, while a Width of 0 falls back to the diameter.
    const Vec2 size{std::max(look.Width, d), d + (captioned ? CAPTION_HEIGHT : 0)};
    auto root = ui::Rect(parent, {.Name = look.Name, .At = ui::Place(look.Anchor, look.Position, size)});
    // The same disc moved down by 8; the real disc then covers all of it but the lower rim.
    ui::Image(root, {.Name = "Shadow", .Color = Palette::SHADOW, .Radius = int(d / 2), .RaycastTarget = false,
                     .At = ui::Place(Anchor::Top, {0, -SHADOW_DROP}, {d, d})});
    auto disc = ui::Image(root, {.Name = "Disc", .Color = look.Color, .Radius = int(d / 2), .RaycastTarget = false,
                                 .At = ui::Place(Anchor::Top, {0, 0}, {d, d})});
    // A disc of 150 leaves 30 on each side, so the glyph gets 90 × 90.
    Glyph(disc.Object, IconSprite(look.Icon), d * 0.2f);
    if (captioned) {
        auto caption = ui::Text(root, {.Name = "Label", .Text = look.Caption, .Style = Styles::BUTTON_CAPTION});
        // Both anchors lie on the lower edge, so the negative top margin gives the caption its
        // height: 46 upwards from the bottom of the button.
        Span(caption.Object, {0, 0}, {1, 0}, 0, -CAPTION_HEIGHT, 0, 0);
    }
    // On the root and not on the disc, so that the caption belongs to the button too.
    auto& button = root.Object.AddComponent<engine::Button>();
    return {root.Object, button};
}

ui::ButtonParts PillButton(ui::Parent parent, const PillLook& look) {
    const float h = look.Size.y;
    auto icon = IconSprite(look.Icon);
    // Asks for the loaded picture, not for its name, so a missing file also gives the label its
    // place without an icon.
    const bool hasIcon = icon != nullptr;
    // The label starts after the icon's square, or sits in the middle without one.
    const float labelLeft = hasIcon ? h * 1.05f : h * 0.4f;
    auto button = ui::Button(parent, {.Name = look.Name, .Label = look.Label, .Color = look.Color, .Radius = int(h / 2),
                                      .At = ui::Place(look.Anchor, look.Position, look.Size), .Style = look.Style,
                                      .LabelAt = ui::Stretch(labelLeft, 10, h * 0.4f, 10)});
    if (hasIcon) {
        // At a height of 140 the box runs from 28 to 133 and the label starts at 147.
        auto square =
            ui::Rect(button.Object, {.Name = "IconBox", .At = ui::Place(Anchor::Left, {h * 0.2f, 0}, {h * 0.75f, h * 0.75f})});
        Glyph(square.Object, std::move(icon), 0);
    }
    return button;
}

// Back is null with BackButton::None and Panel is null with ContentPanel::None, so callers check
// them unless they asked for them.
SubScreenParts SubScreen(GameObject& menu, const std::string& name, ui::Words title, BackButton back, ContentPanel panel) {
    auto root = ui::Rect(menu, {.Name = name, .At = ui::Stretch()});
    auto home = RoundButton(root, {.Name = "Home", .Icon = "menu/icon_home.png", .Color = Palette::TANGERINE,
                                   .Anchor = Anchor::TopLeft, .Position = {40, -30}});
    engine::Button* backButton = nullptr;
    // Left margin, the default disc diameter of RoundLook and a gap: 230 here, 404 once Back is
    // shown. A change of that diameter has to be made here too.
    float titleLeft = 40 + 150 + 40;
    if (back == BackButton::Shown) {
        // The pointer is to the component on the new object, so it outlives the temporary
        // RoundParts.
        backButton = &RoundButton(root, {.Name = "Back", .Icon = "menu/icon_back.png", .Color = Palette::SEA,
                                         .Anchor = Anchor::TopLeft, .Position = {214, -30}})
                          .Button;
        titleLeft = 214 + 150 + 40;
    }
    ui::Text(root, {.Name = "Title", .Text = std::move(title), .At = ui::Place(Anchor::TopLeft, {titleLeft, -30}, {1200, 150}),
                    .Style = Styles::PANEL_TITLE.WithSize(64).WithMinSize(40)});
    GameObject* content = nullptr;
    if (panel == ContentPanel::Shown)
        content = &ui::Image(root, {.Name = "Panel", .Color = Palette::FROST, .Radius = Corners::PANEL,
                                    .At = ui::Stretch(40, HEADER_HEIGHT, 40, 40)})
                       .Object;
    // Built hidden; the screen's state shows it on entry.
    root.Object.SetActive(false);
    return {root.Object, home.Button, backButton, content};
}

CardParts Card(GameObject& parent, const std::string& name, Pressable pressable) {
    auto root = ui::Rect(parent, {.Name = name});
    // Only the strip that shows under the card's lower edge: a list draws many of them.
    auto shadow =
        ui::Image(root, {.Name = "Shadow", .Color = Palette::CARD_SHADOW, .Radius = Corners::CARD, .RaycastTarget = false});
    // Reaches from two corner radii above the card's lower edge, enough for the rounded ends, to 8
    // below it, and is 4 narrower on each side.
    Span(shadow.Object, {0, 0}, {1, 0}, 4, -2.0f * Corners::CARD, 4, -SHADOW_DROP);
    auto face = ui::Image(root, {.Name = "Face", .Color = Palette::WHITE, .Radius = Corners::CARD, .RaycastTarget = false,
                                 .At = ui::Stretch()});
    engine::Button* button = nullptr;
    if (pressable == Pressable::Yes) {
        button = &root.Object.AddComponent<engine::Button>();
        button->Colors = {.Pressed = {0.9f, 0.9f, 0.9f, 1}};
    }
    return {root.Object, button, face.Object};
}

FrameParts PictureFrame(GameObject& face, std::shared_ptr<engine::Texture> picture, ui::Placement at) {
    auto frame = ui::Image(face, {.Name = "Frame", .Color = Palette::BUTTER, .Radius = Corners::PICTURE, .RaycastTarget = false,
                                  .At = at});
    auto& raw = ui::RawImage(frame, {.Name = "Picture", .Texture = std::move(picture), .PreserveAspect = true,
                                     .RaycastTarget = false, .At = ui::Stretch(12, 12, 12, 12)})
                    .Image;
    return {frame.Object, raw};
}

// The pivot is set to the centre because the offsets below are worked out from it. Where `min` and
// `max` share a coordinate, the margins alone give the size and must add up to less than zero.
void Span(GameObject& object, Vec2 min, Vec2 max, float left, float top, float right, float bottom) {
    auto& rect = engine::RectTransform::On(object);
    rect.AnchorMin = min;
    rect.AnchorMax = max;
    rect.Pivot = {0.5f, 0.5f};
    // Margins of 10, 20, 30 and 40 (left, top, right, bottom) make the rectangle 40 narrower and
    // 60 lower than its anchors, with its centre moved by {-10, 10}.
    rect.SizeDelta = {-(left + right), -(top + bottom)};
    rect.AnchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

std::shared_ptr<engine::Texture> PlainTexture(engine::Color color) {
    auto texture = std::make_shared<engine::Texture>(1, 1);
    texture->SetPixel(0, 0, color);
    texture->Apply();
    return texture;
}

}  // namespace MenuLook
