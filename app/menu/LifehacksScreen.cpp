/*
 * Builds the tip videos' list empty and leaves its content, panel and card template in the menu's
 * builder. MainMenuBuilder::Start fills it from these, so they must be set before it runs.
 */
#include "app/menu/LifehacksScreen.h"

#include "app/look/Shapes.h"
#include "app/menu/MainMenuBuilder.h"
#include "app/menu/MenuCards.h"
#include "app/menu/MenuStates.h"
#include "engine/ui/Layout.h"

namespace ui = engine::ui;
using namespace Look;

void InstallLifehacksScreen(MenuContext& menu) {
    auto screen = SubScreen(menu.Canvas, {.Name = "LifehacksCanvas", .Title = ui::Key("menu.lifehacks.title"),
                                          .Back = BackButton::Shown, .Body = Body::Panel});
    auto scroll = ui::ScrollView(*screen.Body, {.Name = "LifehackList", .At = ui::Stretch(40, 24, 40, 24)});
    // The builder sizes the cards to the list's width and the content to its cards.
    auto& content = scroll.Content;
    content.SetName("LifehackContent");
    // A fitter still at work on the height would contend with the one FitList writes to
    // SizeDelta.y.
    content.GetComponent<engine::ContentSizeFitter>()->VerticalFit = engine::FitMode::Unconstrained;
    // No cell size is given, as FitList sets it from the panel's width. It counts this spacing and
    // padding too: three cards of height h need 3h + 2 * 30 + 16 + 24 = 3h + 100.
    auto panel = ui::Rect(content, {.Name = "LifehackPanel", .At = ui::Stretch(),
                                    .Layout = ui::Grid{.Spacing = {0, 30}, .Padding = {0, 0, 16, 24}}});
    menu.Builder.LifehackContent = content.GetComponent<engine::RectTransform>();
    menu.Builder.LifehackPanel = &panel.Object;
    menu.Builder.LifehackHolderPref = LifehackCardTemplate();

    auto& state = menu.AddState<LifehacksState>();
    state.White = &menu.White;
    state.Canvas = &screen.Object;
    state.Home = &screen.Home;
    state.Back = screen.Back;
}
