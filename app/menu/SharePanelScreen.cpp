/*
 * Builds the share panel once as a tree of elements on a fixed-size modal card, then hands the
 * parts that change or react to a controller. The controller sits on the menu's canvas rather than
 * on the card, so hiding the panel does not switch it off. Title, subject and link get only a
 * place and a style here, no words. The closing assignments join the two halves and must follow
 * the creation of the parts they point to.
 */
#include "app/menu/SharePanelScreen.h"

#include "app/look/Art.h"
#include "app/look/Shapes.h"
#include "app/menu/SharePanel.h"

using engine::Anchor;
namespace ui = engine::ui;
using namespace Look;

namespace {

// The positions below are worked out for this size and do not follow it. The full-width rows are
// 1400 - 2 * 56 = 1288 wide, and the two bottom buttons leave 1400 - 2 * (56 + 600) = 88 between
// them.
constexpr engine::Vec2 CARD_SIZE{1400, 820};

}  // namespace

void InstallSharePanel(MenuContext& menu) {
    auto& panel = menu.Canvas.AddComponent<SharePanelController>();
    auto modal = ModalPanel(menu.Canvas, "SharePanel", CARD_SIZE);
    auto& card = modal.Card;

    // Header: the share sign, the request's title, and Close in the corner.
    auto sign = ui::Image(card, {.Name = "ShareIcon", .Color = Palette::PINK, .Radius = 60, .RaycastTarget = false,
                                 .At = ui::Place(Anchor::TopLeft, {56, -48}, {120, 120})});
    // Without the sprite the sign stays a plain pink disc: its radius of 60 is half its side of
    // 120.
    if (auto icon = IconSprite("share"))
        ui::Image(sign, {.Name = "Icon", .Sprite = icon, .PreserveAspect = true, .RaycastTarget = false,
                         .At = ui::Stretch(24, 24, 24, 24)});
    auto title = ui::Text(card, {.Name = "Title", .At = ui::Place(Anchor::TopLeft, {200, -48}, {960, 120}),
                                 .Style = Styles::PANEL_TITLE});
    auto close = RoundButton(card, {.Name = "Close", .Icon = "close", .Fallback = "X", .Color = Palette::BERRY,
                                    .Anchor = Anchor::TopRight, .Position = {-48, -40}});

    // What goes out: the words and the link.
    auto subject = ui::Text(card, {.Name = "Subject", .At = ui::Place(Anchor::TopLeft, {56, -200}, {1288, 130}),
                                   .Style = Styles::BODY.WithSize(44).WithMinSize(32)});
    auto box = ui::Image(card, {.Name = "LinkBox", .Color = Palette::FROST, .Radius = Corners::BUTTON, .RaycastTarget = false,
                                .At = ui::Place(Anchor::TopLeft, {56, -350}, {1288, 120})});
    auto link = ui::Text(box, {.Name = "Link", .At = ui::Stretch(32, 10, 32, 10),
                               .Style = Styles::BODY.WithSize(40).WithMinSize(32).WithBold().WithColor(Palette::BLUE)});

    // The note that the copy worked, above the button that made it.
    auto copied = ui::Image(card, {.Name = "Copied", .Color = Palette::GREEN, .Radius = 40, .RaycastTarget = false,
                                   .At = ui::Place(Anchor::TopLeft, {56, -490}, {600, 80})});
    ui::Text(copied, {.Name = "Text", .Text = ui::Key("share.copied"), .At = ui::Stretch(20, 6, 20, 6),
                      .Style = Styles::BUTTON.WithSize(40)});
    copied.Object.SetActive(false);

    // The buttons are placed from the bottom edge. Their top lies 820 - 64 - 160 = 596 below the
    // card's top, 26 under the note, which ends at 490 + 80 = 570.
    auto copy = PillButton(card, {.Name = "CopyLink", .Color = Palette::PINK, .Label = ui::Key("share.copyLink"),
                                  .Style = Styles::BUTTON, .Anchor = Anchor::BottomLeft, .Position = {56, 64}, .Size = {600, 160}});
    auto email = PillButton(card, {.Name = "SendEmail", .Icon = "email", .Color = Palette::BERRY, .Label = ui::Key("share.sendEmail"),
                                   .Style = Styles::BUTTON, .Anchor = Anchor::BottomRight, .Position = {-56, 64}, .Size = {600, 160}});

    panel.Panel = &modal.Object;
    panel.Title = &title.Text;
    panel.Subject = &subject.Text;
    panel.Link = &link.Text;
    panel.CopyLink = &copy.Button;
    panel.SendEmail = &email.Button;
    panel.Close = &close.Button;
    panel.Copied = &copied.Object;
}
