#include "app/menu/MenuChrome.h"

namespace MenuChrome {

using engine::Anchor;

ui::ButtonParts RoundButton(ui::Parent parent, const RoundButtonLook& look) {
    auto button = ui::Button(parent, {.Name = look.Name, .Color = look.Color, .Radius = 1000, .At = look.At});
    if (auto sprite = ArtSprite("menu/" + look.Icon))
        ui::Image(button, {.Name = "Icon", .Sprite = sprite, .PreserveAspect = true, .RaycastTarget = false,
                           .At = ui::Stretch(22, 22, 22, 22)});
    return button;
}

SubScreenParts SubScreen(engine::GameObject& menu, const std::string& name, const ui::Words& title, bool withBack) {
    auto root = ui::Rect(menu, {.Name = name, .At = ui::Stretch()});
    root.Object.SetActive(false);
    auto home = RoundButton(root, {.Name = "Home", .Icon = "icon_home.png", .Color = Palette::TANGERINE,
                                   .At = ui::Place(Anchor::TopLeft, {40, -20}, {BAR_BUTTON, BAR_BUTTON})});
    engine::Button* back = nullptr;
    float titleLeft = 40 + BAR_BUTTON + 32;
    if (withBack) {
        back = &RoundButton(root, {.Name = "Back", .Icon = "icon_back.png", .Color = Palette::SEA,
                                   .At = ui::Place(Anchor::TopLeft, {40 + BAR_BUTTON + 24, -20}, {BAR_BUTTON, BAR_BUTTON})})
                    .Button;
        titleLeft += BAR_BUTTON + 24;
    }
    auto heading = ui::Text(root, {.Name = "Title", .Text = title, .At = ui::StretchTop(BAR_BUTTON, 20, titleLeft, 60),
                                   .Style = Styles::SCREEN_TITLE});
    auto body = ui::Rect(root, {.Name = "Body", .At = ui::Stretch(40, BAR_HEIGHT, 40, 36)});
    return {root.Object, body.Object, heading.Text, home.Button, back};
}

}  // namespace MenuChrome
