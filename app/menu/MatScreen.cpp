#include "app/menu/MatScreen.h"

#include "app/look/Art.h"
#include "app/look/Shapes.h"
#include "app/menu/DetailScreens.h"
#include "app/menu/MenuStates.h"

using engine::Anchor;
namespace ui = engine::ui;
using namespace Look;

// The mat on the left, big, in a warm frame that is one big button: a press plays the mat's
// sound again, which the speaker in its corner says. Its description on a white card beside it.
void InstallMatScreen(MenuContext& menu) {
    auto screen = SubScreen(menu.Canvas, {.Name = "MatCanvas", .Back = BackButton::Shown});
    auto& body = *screen.Body;

    auto picture = Panel(body, {.Name = "MatButton", .Color = Palette::BUTTER, .Pressable = Pressable::Yes,
                                .At = ui::Place(Anchor::Left, {0, 4}, {840, 840})});
    picture.Button->Colors = {.Pressed = {0.92f, 0.92f, 0.92f, 1}};
    auto& icon = ui::RawImage(picture, {.Name = "Icon", .PreserveAspect = true, .RaycastTarget = false,
                                        .At = ui::Stretch(32, 32, 32, 32)})
                     .Image;
    // The speaker only says what a press on the picture does.
    auto speaker = ui::Image(picture, {.Name = "Listen", .Color = Palette::TEAL, .Radius = 1000, .RaycastTarget = false,
                                       .At = ui::Place(Anchor::BottomRight, {-28, 28}, {140, 140})});
    ui::Image(speaker, {.Name = "Icon", .Sprite = IconSprite("voice"), .PreserveAspect = true, .RaycastTarget = false,
                        .At = ui::Stretch(26, 26, 26, 26)});

    auto card = Panel(body, {.Name = "Info", .At = ui::Stretch(888, 18, 0, 26)});
    auto reading = Reading(card, "Reading", ui::Stretch(56, 44, 40, 44));
    auto& description = ReadingText(reading.Content, "Description");

    auto& controller = screen.Object.AddComponent<MatScreenController>();
    controller.Title = &screen.Title;
    controller.Description = &description;
    controller.Icon = &icon;
    controller.MatButton = picture.Button;
    if (!MatScreenController::Instance) MatScreenController::Instance = &controller;

    auto& state = menu.AddState<MatsBigState>();
    state.White = &menu.White;
    state.Canvas = &screen.Object;
    state.Home = &screen.Home;
    state.Back = screen.Back;
}
