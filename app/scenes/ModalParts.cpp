/*
 * Builds two pieces that menu screens share: a hidden modal card on a full-screen backdrop, and a
 * round button that falls back to words when its icon can't be loaded.
 */
#include "app/scenes/ModalParts.h"

#include "app/scenes/SceneParts.h"

using engine::Anchor;
namespace ui = engine::ui;

namespace {

// How far below its card a shadow falls.
constexpr float SHADOW_DROP = 8;

}  // namespace

ModalParts ModalCard(engine::GameObject& menu, const std::string& name, engine::Vec2 size) {
    auto backdrop = ui::Image(menu, {.Name = name, .Color = Palette::BACKDROP, .RaycastTarget = true, .At = ui::Stretch()});
    // Created before the card, which covers all of it but the strip of 8 at the bottom.
    ui::Image(backdrop, {.Name = "Shadow", .Color = Palette::SHADOW, .Radius = Corners::PANEL, .RaycastTarget = false,
                         .At = ui::Place(Anchor::Center, {0, -SHADOW_DROP}, size)});
    auto card = ui::Image(backdrop, {.Name = "Card", .Color = Palette::WHITE, .Radius = Corners::PANEL,
                                     .At = ui::Place(Anchor::Center, {0, 0}, size)});
    // Hiding the backdrop hides the card and shadow too, as they are its children.
    backdrop.Object.SetActive(false);
    return {backdrop.Object, card.Object};
}

ui::ButtonParts RoundIconButton(ui::Parent parent, const RoundIconLook& look) {
    // An empty icon name skips the load, and with it the error that ArtSprite logs for a missing
    // picture.
    const auto icon = look.Icon.empty() ? nullptr : ArtSprite(look.Icon);
    auto button = ui::Button(parent, {.Name = look.Name, .Label = icon ? ui::Words() : look.Fallback, .Color = look.Color,
                                      .Radius = static_cast<int>(look.Size / 2), .At = look.At});
    // A fifth is left free on each side: at size 140 that is 28, for an icon of 84.
    if (icon)
        ui::Image(button, {.Name = "Icon", .Sprite = icon, .PreserveAspect = true, .RaycastTarget = false,
                           .At = ui::Stretch(look.Size * 0.2f, look.Size * 0.2f, look.Size * 0.2f, look.Size * 0.2f)});
    return button;
}
