#include "app/menu/LanguageScreen.h"

using engine::Anchor;
namespace ui = engine::ui;

engine::GameObject& BuildWhite(engine::GameObject& menu) {
    auto white = ui::Image(menu, {.Name = "White", .Color = Palette::CREAM, .At = ui::Stretch()});
    white.Object.SetActive(false);
    return white.Object;
}

LanguageScreenParts BuildLanguageScreen(engine::GameObject& menu) {
    auto screen = MenuChrome::SubScreen(menu, "LanguageCanvas", ui::Key("menu.language.title"), false);
    screen.Object.SetName("LanguageCanvas");
    auto card = ui::Image(screen.Body, {.Name = "Card", .Color = Palette::WHITE, .Radius = Corners::PANEL,
                                         .At = ui::Place(Anchor::Center, {0, 10}, {1240, 640})});
    ui::Image(card, {.Name = "Mascot", .Sprite = ArtSprite("menu/mascot.png"), .PreserveAspect = true, .RaycastTarget = false,
                     .At = ui::Place(Anchor::Top, {0, -36}, {260, 260})});
    ui::Text(card, {.Name = "Question", .Text = ui::Key("language.choose"),
                    .At = ui::Place(Anchor::Center, {0, -10}, {1100, 100}), .Style = Styles::TITLE});
    auto en = ui::Button(card, {.Name = "EN", .Label = "English", .Color = Palette::SEA, .Radius = 56,
                                .At = ui::Place(Anchor::Bottom, {-280, 60}, {480, 180}), .Style = Styles::BIG_BUTTON});
    auto ru = ui::Button(card, {.Name = "RU", .Label = "Русский", .Color = Palette::BERRY, .Radius = 56,
                                .At = ui::Place(Anchor::Bottom, {280, 60}, {480, 180}), .Style = Styles::BIG_BUTTON});
    return {screen.Object, screen.Home, en.Button, ru.Button};
}
