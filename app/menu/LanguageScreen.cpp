/*
 * Builds the screen that asks for a language, one card with the mascot, the question and two
 * buttons. No press is handled here: the screen, the two buttons and the home button go by pointer
 * to the LanguageState added at the end.
 */
#include "app/menu/LanguageScreen.h"

#include "app/look/Art.h"
#include "app/look/Shapes.h"
#include "app/menu/MenuStates.h"

using engine::Anchor;
namespace ui = engine::ui;
using namespace Look;

void InstallLanguageScreen(MenuContext& menu) {
    auto screen = SubScreen(menu.Canvas, {.Name = "LanguageCanvas", .Title = ui::Key("menu.language.title")});
    auto card = Panel(*screen.Body, {.Name = "Card", .At = ui::Place(Anchor::Center, {0, 10}, {1240, 640})});
    ui::Image(card, {.Name = "Mascot", .Sprite = ArtSprite("menu/mascot.png"), .PreserveAspect = true, .RaycastTarget = false,
                     .At = ui::Place(Anchor::Top, {0, -24}, {250, 250})});
    ui::Text(card, {.Name = "Question", .Text = ui::Key("language.choose"),
                    .At = ui::Place(Anchor::Center, {0, -10}, {1100, 100}), .Style = Styles::TITLE});
    // Both labels are plain text, not localization keys, so each language keeps its own name
    // whatever is set. At -280 and 280, 480 wide, the buttons leave 560 - 480 = 80 units between
    // them.
    auto en = PillButton(card, {.Name = "EN", .Color = Palette::BLUE, .Label = "English", .Style = Styles::BIG_BUTTON,
                                .Anchor = Anchor::Bottom, .Position = {-280, 60}, .Size = {480, 180}});
    auto ru = PillButton(card, {.Name = "RU", .Color = Palette::BERRY, .Label = "Русский", .Style = Styles::BIG_BUTTON,
                                .Anchor = Anchor::Bottom, .Position = {280, 60}, .Size = {480, 180}});

    auto& state = menu.AddState<LanguageState>();
    state.White = &menu.White;
    state.Canvas = &screen.Object;
    state.EN = &en.Button;
    state.RU = &ru.Button;
    state.Home = &screen.Home;
}
