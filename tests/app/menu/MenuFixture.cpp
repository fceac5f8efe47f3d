#include "menu/MenuFixture.h"

#include "app/core/GameData.h"
#include "app/feedback/ReviewController.h"
#include "app/menu/DetailScreens.h"
#include "app/menu/MenuStates.h"
#include "app/menu/StateMachine.h"
#include "app/scenes/SceneParts.h"
#include "app/storage/MediaStorage.h"
#include "engine/l10n/Localization.h"

using engine::GameObject;

Kerrow::Game GameRecord(const std::string& id, const std::string& ruName, bool active) {
    Kerrow::Game game;
    game.id = id;
    game.ru_name = ruName;
    game.is_active = active;
    return game;
}

Kerrow::Lifehack LifehackRecord(const std::string& id, const std::string& name) {
    Kerrow::Lifehack hack;
    hack.id = id;
    hack.name = name;
    return hack;
}

Kerrow::Exercise ExerciseRecord(const std::string& id, const std::string& name) {
    Kerrow::Exercise ex;
    ex.id = id;
    ex.name = name;
    return ex;
}

Kerrow::Mat MatRecord(std::int32_t id, const std::string& name) {
    Kerrow::Mat mat;
    mat.id = id;
    mat.name = name;
    return mat;
}

std::shared_ptr<engine::Texture> StorePicture(const std::string& path) {
    auto texture = std::make_shared<engine::Texture>(4, 3);
    texture->Fill({0.2f, 0.6f, 0.4f, 1});
    MediaStorage::SaveTextureFromBinary(path, {}, texture, "1");
    return texture;
}

void MenuFixture::SetUp() {
    ASSERT_TRUE(engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n"));
    GameData::SetLanguage(engine::SystemLanguage::English);
    builder = nullptr;
}

void MenuFixture::TearDown() { MediaStorage::FlushWrites(); }

void MenuFixture::Open() {
    h.Build("menu", [this](engine::Scene&) {
        GameObject::Create("DataDownloader").AddComponent<DataDownloader>();
        auto& menu = AppCanvas("Menu");
        games = BuildGamesScreen(menu);
        auto& white = GameObject::Create("White", &menu);
        white.SetActive(false);
        parents = BuildParentsScreen(menu);
        mats = BuildMatsScreen(menu);
        lifehacks = BuildLifehacksScreen(menu);
        auto& review = GameObject::Create("ReviewCanvas", &menu);
        review.SetActive(false);
        loading = BuildLoadingScreen(menu);
        builder = &AddMainMenuBuilder(menu, games, mats, lifehacks, parents, loading);

        auto& details = GameObject::Create("Details", &menu);
        details.AddComponent<MatScreenController>();
        details.AddComponent<LifehackScreenController>();
        details.AddComponent<ExerciseScreenController>();
        auto& form = details.AddComponent<ReviewController>();
        form.Canvas = &review;

        auto& states = GameObject::Create("States");
        states.AddComponent<StateMachine>();
        states.AddComponent<StateMachineController>();
        auto& main = states.AddComponent<MainState>();
        main.GameCanvas = games.GameCanvas;
        main.Mats = games.Mats;
        main.Language = games.Language;
        auto& feedback = states.AddComponent<ReviewState>();
        feedback.White = &white;
        feedback.Canvas = &review;
        feedback.ReviewController = &form;
    });
    // The grown-ups' buttons ask the gate, which the test answers.
    builder->ThroughGate = [this](const engine::Lifetime&, std::function<void()> onPassed) {
        ++gate.Asked;
        gate.Pending = std::move(onPassed);
    };
    // As a download run leaves them when the server has nothing of a kind.
    auto& dd = *DataDownloader::Instance;
    dd.GamesData.emplace();
    dd.Lifehacks.emplace();
    dd.Exercises.emplace();
    dd.Mats.emplace();
    if (Content) Content(dd);
    if (Adjust) Adjust(*builder);
    h.Step();
}

std::vector<std::string> MenuFixture::Names(const GameObject& parent) {
    std::vector<std::string> names;
    for (auto& child : parent.Children()) names.push_back(child->Name());
    return names;
}
