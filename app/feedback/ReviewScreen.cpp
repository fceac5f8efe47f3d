#include "app/feedback/ReviewScreen.h"

using engine::Anchor;
namespace ui = engine::ui;

ReviewScreenParts BuildReviewScreen(engine::GameObject& menu) {
    auto screen = MenuChrome::SubScreen(menu, "ReviewCanvas", ui::Key("menu.review.title"), true);
    auto card = ui::Image(screen.Body, {.Name = "ComingSoon", .Color = Palette::WHITE, .Radius = Corners::PANEL,
                                         .At = ui::Place(Anchor::Center, {0, 10}, {1300, 660})});
    if (auto icon = ArtSprite("menu/icon_review.png")) {
        auto badge = ui::Image(card, {.Name = "Badge", .Color = Palette::PINK, .Radius = 1000, .RaycastTarget = false,
                                      .At = ui::Place(Anchor::Left, {120, 0}, {320, 320})});
        ui::Image(badge, {.Name = "Icon", .Sprite = icon, .PreserveAspect = true, .RaycastTarget = false,
                          .At = ui::Stretch(60, 60, 60, 60)});
    }
    ui::Text(card, {.Name = "Soon", .Text = ui::Key("menu.review.soon"), .At = ui::Place(Anchor::Right, {-60, 80}, {760, 140}),
                    .Style = Styles::TITLE.WithAlign(engine::TextAnchor::MiddleLeft).WithBestFit()});
    ui::Text(card, {.Name = "Note", .Text = ui::Key("menu.review.note"), .At = ui::Place(Anchor::Right, {-60, -110}, {760, 220}),
                    .Style = Styles::READING});
    auto& controller = screen.Object.AddComponent<ReviewController>();
    controller.Canvas = &screen.Object;
    return {screen.Object, screen.Home, *screen.Back, controller};
}
