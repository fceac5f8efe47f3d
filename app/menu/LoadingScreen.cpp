#include "app/menu/MenuBuild.h"
#include "app/menu/MenuLook.h"
#include "app/scenes/SceneParts.h"

// Over everything while a game's scene loads: the hedgehog, and a bar that fills as it loads.

using engine::Anchor;
namespace ui = engine::ui;

LoadingScreenParts BuildLoadingScreen(engine::GameObject& menu) {
    // The sky of the start screens, which the menu also shows until the content brings its own.
    const auto sky = ArtSprite("download_background.png");
    auto screen = ui::Image(menu, {.Name = "LoadingScreen", .Sprite = sky, .Color = sky ? Palette::WHITE : Palette::SKY,
                                   .At = ui::Stretch()});
    if (auto mascot = ArtSprite("menu/mascot.png"))
        ui::Image(screen, {.Name = "Mascot", .Sprite = mascot, .PreserveAspect = true, .RaycastTarget = false,
                           .At = ui::Place(Anchor::Center, {0, 150}, {440, 440})});
    else
        ui::Image(screen, {.Name = "Mascot", .Color = Palette::SUN, .Radius = 170, .RaycastTarget = false,
                           .At = ui::Place(Anchor::Center, {0, 150}, {340, 340})});
    auto track = ui::Image(screen, {.Name = "Progress", .Color = Palette::WHITE, .Radius = 36,
                                    .At = ui::Place(Anchor::Center, {0, -170}, {1100, 72})});
    auto fill = ui::Image(track, {.Name = "progressLoading", .Color = Palette::SUN, .Radius = 28, .Fill = 0.0f,
                                  .At = ui::Stretch(10, 10, 10, 10)});
    ui::Text(screen, {.Name = "Caption", .Text = ui::Key("menu.loading"), .At = ui::Place(Anchor::Center, {0, -270}, {1400, 80}),
                      .Style = Styles::CAPTION.WithBold()});
    screen.Object.SetActive(false);
    return {&screen.Object, &fill.Image};
}
