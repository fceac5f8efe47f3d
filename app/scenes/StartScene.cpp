#include "app/core/DataInit.h"
#include "app/scenes/SceneParts.h"
#include "engine/l10n/LocalizedImage.h"
#include "engine/l10n/LocalizedText.h"
#include "engine/ui/Widgets.h"

using engine::Anchor;
using engine::RectTransform;
using engine::Widgets;

// The first scene: the start-up controller on its own canvas, with the language screen that a
// first start shows.
void BuildStartScene(engine::Scene&) {
    auto& root = AppCanvas("DataInit");
    auto& init = root.AddComponent<DataInit>();

    auto& screenImage = Widgets::Image("LanguageScreen", root, Palette::SKY);
    auto& screen = screenImage.gameObject();
    RectTransform::On(screen).Stretch();
    screen.SetActive(false);

    auto& card = Widgets::Image("Card", screen, Palette::CREAM, 60);
    RectTransform::On(card.gameObject()).Place(Anchor::Center, {0, -20}, {1200, 720});

    auto& logo = Widgets::Image("Logo", card.gameObject(), Palette::WHITE);
    logo.gameObject().AddComponent<engine::LocalizedImage>().Sprites = {
        {engine::SystemLanguage::English, ArtSprite("logo_en.png")}, {engine::SystemLanguage::Russian, ArtSprite("logo_ru.png")}};
    logo.PreserveAspect = true;
    RectTransform::On(logo.gameObject()).Place(Anchor::Top, {0, -40}, {720, 216});

    auto& title = Widgets::Label("Title", card.gameObject(), "", 64, Palette::INK);
    title.Bold = true;
    title.gameObject().AddComponent<engine::LocalizedText>().Key = "language.choose";
    RectTransform::On(title.gameObject()).Place(Anchor::Center, {0, 30}, {1000, 100});

    auto& en = Widgets::Button("EN", card.gameObject(), "English", Palette::SEA, 48);
    RectTransform::On(en.gameObject()).Place(Anchor::Bottom, {-270, 90}, {460, 170});
    auto& ru = Widgets::Button("RU", card.gameObject(), "Русский", Palette::BERRY, 48);
    RectTransform::On(ru.gameObject()).Place(Anchor::Bottom, {270, 90}, {460, 170});
    for (auto* button : {&en, &ru}) {
        auto* label = button->gameObject().Child("Label")->GetComponent<engine::Text>();
        label->FontSize = 60;
        label->Bold = true;
    }

    init.LanguageScreen = &screen;
    init.EN = &en;
    init.RU = &ru;
}
