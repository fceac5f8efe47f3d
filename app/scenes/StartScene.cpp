#include "app/core/DataInit.h"
#include "app/scenes/SceneParts.h"
#include "engine/l10n/LocalizedText.h"

// The first scene: the start-up controller with its language screen, hidden until a first
// start asks for it.
void BuildStartScene(engine::Scene&) {
    auto& root = engine::GameObject::Create("DataInit");
    auto& init = root.AddComponent<DataInit>();

    auto& screen = engine::GameObject::Create("LanguageScreen", &root);
    screen.SetActive(false);
    auto& title = engine::GameObject::Create("Title", &screen);
    title.AddComponent<engine::Text>();
    title.AddComponent<engine::LocalizedText>().Key = "language.choose";

    auto& en = engine::GameObject::Create("EN", &screen);
    en.AddComponent<engine::Button>();
    auto& enLabel = engine::GameObject::Create("Label", &en);
    enLabel.AddComponent<engine::Text>().Value = "English";

    auto& ru = engine::GameObject::Create("RU", &screen);
    ru.AddComponent<engine::Button>();
    auto& ruLabel = engine::GameObject::Create("Label", &ru);
    ruLabel.AddComponent<engine::Text>().Value = "Русский";

    init.LanguageScreen = &screen;
    init.EN = en.GetComponent<engine::Button>();
    init.RU = ru.GetComponent<engine::Button>();
}
