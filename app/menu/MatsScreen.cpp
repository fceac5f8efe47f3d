#include "app/menu/MenuBuild.h"
#include "app/menu/MenuLook.h"

// The mats catalogue: every mat's card in a grid of as many columns as the width holds,
// scrolled up and down.

namespace ui = engine::ui;
using namespace MenuLook;

MatsScreenParts BuildMatsScreen(engine::GameObject& menu) {
    auto screen = SubScreen(menu, "MatsCanvas", ui::Key("menu.mats.title"), BackButton::None);
    auto scroll = ui::ScrollView(*screen.Panel, {.Name = "MatList", .At = ui::Stretch(16, 16, 16, 16),
                                                 .Layout = ui::Grid{.Cell = MAT_CARD, .Spacing = {40, 40},
                                                                    .Padding = {24, 24, 24, 32},
                                                                    .Align = engine::TextAnchor::UpperCenter}});
    scroll.Content.SetName("MatContent");
    return {&screen.Object, &screen.Home, scroll.Content.GetComponent<engine::RectTransform>()};
}
