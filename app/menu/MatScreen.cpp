#include "app/menu/DetailLook.h"
#include "app/menu/DetailScreensBuild.h"

using engine::Anchor;
namespace ui = engine::ui;

// The mat on the left, big, in a warm frame that is one big button: a press plays the mat's
// sound again, which the speaker in its corner says. Its description on a white card beside it.
MatScreenParts BuildMatScreen(engine::GameObject& menu) {
    auto screen = MenuChrome::SubScreen(menu, "MatCanvas", "", true);

    ui::Image(screen.Body, {.Name = "MatButtonShadow", .Color = Palette::SHADOW, .Radius = Corners::PANEL,
                            .RaycastTarget = false, .At = ui::Place(Anchor::Left, {0, -4}, {840, 840})});
    auto picture = ui::Button(screen.Body, {.Name = "MatButton", .Color = Palette::BUTTER, .Radius = Corners::PANEL,
                                            .Tints = {.Pressed = {0.92f, 0.92f, 0.92f, 1}},
                                            .At = ui::Place(Anchor::Left, {0, 4}, {840, 840})});
    auto icon = DetailLook::Picture(picture, "Icon", 32);
    auto speaker = ui::Image(picture, {.Name = "Listen", .Color = Palette::TEAL, .Radius = 1000, .RaycastTarget = false,
                                       .At = ui::Place(Anchor::BottomRight, {-28, 28}, {140, 140})});
    if (auto sprite = ArtSprite("menu/icon_voice.png"))
        ui::Image(speaker, {.Name = "Icon", .Sprite = sprite, .PreserveAspect = true, .RaycastTarget = false,
                            .At = ui::Stretch(26, 26, 26, 26)});

    auto card = DetailLook::Card(screen.Body, "Info", Palette::WHITE, ui::Stretch(888, 18, 0, 26));
    auto reading = DetailLook::Reading(card, "Reading", ui::Stretch(56, 44, 40, 44));
    auto& description = DetailLook::ReadingText(reading.Content, "Description");

    auto& controller = screen.Object.AddComponent<MatScreenController>();
    controller.Title = &screen.Title;
    controller.Description = &description;
    controller.Icon = &icon.Image;
    controller.MatButton = &picture.Button;
    if (!MatScreenController::Instance) MatScreenController::Instance = &controller;
    return {screen.Object, screen.Home, *screen.Back, controller};
}
