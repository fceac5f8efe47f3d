/*
 * Puts DataInit on a canvas and builds the language screen it controls, hidden at first. The
 * controller gets the screen and both buttons only after everything is built.
 */
#include "app/core/DataInit.h"
#include "app/look/Art.h"
#include "app/look/Shapes.h"
#include "app/scenes/SceneParts.h"
#include "engine/l10n/Localization.h"

using engine::Anchor;
using engine::SystemLanguage;
namespace ui = engine::ui;
using namespace Look;

// The first scene: the start-up controller on its own canvas, with the language screen that a
// first start shows.
void BuildStartScene(engine::Scene&) {
    auto& root = AppCanvas("DataInit");
    auto& init = root.AddComponent<DataInit>();

    auto screen = ui::Image(root, {.Name = "LanguageScreen", .Color = Palette::SKY, .At = ui::Stretch()});
    screen.Object.SetActive(false);
    auto card = Panel(screen, {.Name = "Card", .Color = Palette::CREAM, .At = ui::Place(Anchor::Center, {0, -20}, {1200, 720})});
    // One image holds a logo for each language, so the picture can follow the choice.
    ui::Image(card, {.Name = "Logo",
                     .LanguageSprites = {{SystemLanguage::English, ArtSprite("logo_en.png")},
                                         {SystemLanguage::Russian, ArtSprite("logo_ru.png")}},
                     .PreserveAspect = true,
                     .At = ui::Place(Anchor::Top, {0, -40}, {720, 216})});
    ui::Text(card, {.Name = "Title", .Text = ui::Key("language.choose"),
                    .At = ui::Place(Anchor::Center, {0, 30}, {1000, 100}), .Style = Styles::TITLE});
    // The labels are plain text, each in its own language, so they read the same whichever
    // language is current. Centres at -270 and 270 with a width of 460 leave a gap of 80 between
    // the buttons.
    auto en = PillButton(card, {.Name = "EN", .Color = Palette::BLUE, .Label = "English", .Style = Styles::BIG_BUTTON,
                                .Anchor = Anchor::Bottom, .Position = {-270, 90}, .Size = {460, 170}});
    auto ru = PillButton(card, {.Name = "RU", .Color = Palette::BERRY, .Label = "Русский", .Style = Styles::BIG_BUTTON,
                                .Anchor = Anchor::Bottom, .Position = {270, 90}, .Size = {460, 170}});

    // DataInit was added before these fields were filled, so it can't count on them until this
    // function has finished.
    init.LanguageScreen = &screen.Object;
    init.EN = &en.Button;
    init.RU = &ru.Button;
}
