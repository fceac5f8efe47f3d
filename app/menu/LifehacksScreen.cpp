#include "app/menu/MenuBuild.h"
#include "app/menu/MenuLook.h"
#include "engine/ui/Layout.h"

// The lifehacks: one wide card a row, each opening its video. The builder sizes the cards to
// the list's width and the list to its cards.

namespace ui = engine::ui;
using namespace MenuLook;

LifehacksScreenParts BuildLifehacksScreen(engine::GameObject& menu) {
    auto screen = SubScreen(menu, "LifehacksCanvas", ui::Key("menu.lifehacks.title"), BackButton::Shown);
    auto scroll = ui::ScrollView(*screen.Panel, {.Name = "LifehackList", .At = ui::Stretch(40, 24, 40, 24)});
    // The builder sets the content's height from its cards.
    auto& content = scroll.Content;
    content.SetName("LifehackContent");
    content.GetComponent<engine::ContentSizeFitter>()->VerticalFit = engine::FitMode::Unconstrained;
    auto panel = ui::Rect(content, {.Name = "LifehackPanel", .At = ui::Stretch(),
                                    .Layout = ui::Grid{.Spacing = {0, 30}, .Padding = {0, 0, 16, 24}}});
    return {&screen.Object, &screen.Home, screen.Back, content.GetComponent<engine::RectTransform>(), &panel.Object};
}
