#include "app/menu/MatsScreen.h"

#include "app/look/Shapes.h"
#include "app/menu/MainMenuBuilder.h"
#include "app/menu/MenuCards.h"
#include "app/menu/MenuStates.h"

namespace ui = engine::ui;
using namespace Look;

void InstallMatsScreen(MenuContext& menu) {
    auto screen = SubScreen(menu.Canvas, {.Name = "MatsCanvas", .Title = ui::Key("menu.mats.title"), .Body = Body::Panel});
    auto scroll = ui::ScrollView(*screen.Body, {.Name = "MatList", .At = ui::Stretch(16, 16, 16, 16),
                                                .Layout = ui::Grid{.Cell = MAT_CARD, .Spacing = {40, 40}, .Padding = {24, 24, 24, 32},
                                                                   .Align = engine::TextAnchor::UpperCenter}});
    scroll.Content.SetName("MatContent");
    menu.Builder.MatContent = scroll.Content.GetComponent<engine::RectTransform>();
    menu.Builder.MatHolderPref = MatCardTemplate();

    auto& state = menu.AddState<MatsState>();
    state.White = &menu.White;
    state.Canvas = &screen.Object;
    state.Home = &screen.Home;
}
