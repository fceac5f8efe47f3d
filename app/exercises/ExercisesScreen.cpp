#include "app/exercises/ExercisesScreen.h"

using engine::Anchor;
namespace ui = engine::ui;

ExercisesScreenParts BuildExercisesScreen(engine::GameObject& menu) {
    auto screen = MenuChrome::SubScreen(menu, "ExercisesCanvas", ui::Key("menu.exercises.title"), false);
    auto card = ui::Image(screen.Body, {.Name = "ComingSoon", .Color = Palette::WHITE, .Radius = Corners::PANEL,
                                         .At = ui::Place(Anchor::Center, {0, 10}, {1300, 660})});
    ui::Image(card, {.Name = "Mascot", .Sprite = ArtSprite("menu/mascot.png"), .PreserveAspect = true, .RaycastTarget = false,
                     .At = ui::Place(Anchor::Left, {60, 0}, {420, 420})});
    ui::Text(card, {.Name = "Soon", .Text = ui::Key("menu.exercises.soon"), .At = ui::Place(Anchor::Right, {-60, 80}, {720, 140}),
                    .Style = Styles::TITLE.WithAlign(engine::TextAnchor::MiddleLeft).WithBestFit()});
    ui::Text(card, {.Name = "Note", .Text = ui::Key("menu.exercises.note"), .At = ui::Place(Anchor::Right, {-60, -110}, {720, 220}),
                    .Style = Styles::READING});
    return {screen.Object, screen.Home};
}
