#include "app/gate/AgeCheckScreen.h"

#include <string>

#include "app/gate/AgeCheckController.h"
#include "app/look/Art.h"
#include "app/look/Shapes.h"
#include "app/menu/MainMenuBuilder.h"

using engine::Anchor;
using engine::TextAnchor;
namespace ui = engine::ui;
using namespace Look;

namespace {

constexpr engine::Vec2 CARD_SIZE{1560, 900};
// Keys big enough for a grown-up's thumb on a phone, in the phone's layout: 1 2 3 on top, 0
// alone at the bottom.
constexpr float KEY = 136;
constexpr float KEY_GAP = 20;
constexpr const char* KEY_ROWS[] = {"123", "456", "789", " 0 "};

}  // namespace

void InstallAgeCheck(MenuContext& menu) {
    auto& gate = menu.Canvas.AddComponent<AgeCheckController>();
    auto modal = ModalPanel(menu.Canvas, "AgeModal", CARD_SIZE);
    auto& card = modal.Card;

    // Header: a lock, the title, and Close in the corner.
    auto lock = ui::Image(card, {.Name = "Lock", .Color = Palette::PURPLE, .Radius = 60, .RaycastTarget = false,
                                 .At = ui::Place(Anchor::TopLeft, {56, -48}, {120, 120})});
    if (auto icon = IconSprite("lock"))
        ui::Image(lock, {.Name = "Icon", .Sprite = icon, .PreserveAspect = true, .RaycastTarget = false,
                         .At = ui::Stretch(24, 24, 24, 24)});
    ui::Text(card, {.Name = "Title", .Text = ui::Key("gate.title"), .At = ui::Place(Anchor::TopLeft, {200, -48}, {1000, 120}),
                    .Style = Styles::PANEL_TITLE});
    auto close = RoundButton(card, {.Name = "Close", .Icon = "close", .Fallback = "X", .Color = Palette::BERRY,
                                    .Anchor = Anchor::TopRight, .Position = {-48, -40}});

    // Left: what to type, in words, and what has been typed.
    auto prompt = ui::Text(card, {.Name = "Prompt", .Text = ui::Key("gate.prompt"),
                                  .At = ui::Place(Anchor::TopLeft, {40, -220}, {980, 90}),
                                  .Style = Styles::BODY.WithSize(40).WithColor(Palette::SOFT_INK).WithAlign(TextAnchor::MiddleCenter)});
    // In the prompt's place for a while after a wrong answer, over the new number.
    auto wrong = ui::Text(card, {.Name = "WrongAnswer", .Text = ui::Key("gate.wrong"),
                                 .At = ui::Place(Anchor::TopLeft, {40, -220}, {980, 90}),
                                 .Style = Styles::BODY.WithSize(40).WithMinSize(32).WithBold().WithColor(Palette::BERRY)
                                              .WithAlign(TextAnchor::MiddleCenter)});
    wrong.Object.SetActive(false);
    // The three words on one line, as wide as the room left of the keypad allows, shrinking to
    // fit the longest of them ("Восемь, Восемь, Восемь") rather than breaking.
    auto shown = ui::Text(card, {.Name = "ShownCode", .At = ui::Place(Anchor::TopLeft, {40, -330}, {980, 200}),
                                 .Style = Styles::BIG_WORDS.WithWrap(false)});
    auto answer = ui::Image(card, {.Name = "Answer", .Color = Palette::FROST, .Radius = Corners::PANEL, .RaycastTarget = false,
                                   .At = ui::Place(Anchor::TopLeft, {230, -600}, {600, 200})});
    auto typed = ui::Text(answer, {.Name = "InputField", .At = ui::Stretch(20, 10, 20, 10), .Style = Styles::BIG_DIGITS});

    // Right: the keypad.
    auto keypad = ui::Rect(card, {.Name = "Keypad", .At = ui::Place(Anchor::TopRight, {-64, -240},
                                                                    {3 * KEY + 2 * KEY_GAP, 4 * KEY + 3 * KEY_GAP})});
    std::vector<engine::Ref<engine::Button>> digits(10);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            const char digit = KEY_ROWS[row][column];
            if (digit == ' ') continue;
            const std::string name(1, digit);
            auto key = ui::Button(keypad, {.Name = name, .Label = name, .Color = Palette::PURPLE, .Radius = int(KEY / 2),
                                           .At = ui::Place(Anchor::TopLeft, {column * (KEY + KEY_GAP), -row * (KEY + KEY_GAP)},
                                                           {KEY, KEY}),
                                           .Style = Styles::KEYPAD, .LabelAt = ui::Stretch(8, 8, 8, 8)});
            digits[digit - '0'] = &key.Button;
        }

    gate.ParentsModeButton = menu.ParentsModeButton;
    gate.AgeModal = &modal.Object;
    gate.Close = &close.Button;
    gate.ShownCode = &shown.Text;
    gate.InputField = &typed.Text;
    gate.ButtonDigits = std::move(digits);
    gate.Prompt = &prompt.Object;
    gate.WrongAnswer = &wrong.Object;

    // The grown-ups' buttons of the games screen ask the gate first.
    menu.Builder.ThroughGate = [gate = engine::Ref<AgeCheckController>(gate)](const engine::Lifetime& owner,
                                                                            std::function<void()> action) {
        gate->Ask(owner, std::move(action));
    };
}
