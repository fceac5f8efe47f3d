/*
 * Makes the records and pictures the menu tests feed in, and builds the menu they run against.
 * SetUp loads the texts and picks English; a test then sets Content and Adjust and calls Open,
 * which reads both hooks once, so setting them later has no effect. Open also copies references to
 * the screens' pieces into the view structs, which are empty until then.
 */
#include "menu/MenuFixture.h"

#include "app/core/GameData.h"
#include "app/menu/MenuStates.h"
#include "app/storage/MediaStorage.h"
#include "engine/l10n/Localization.h"
#include "support/TestMenu.h"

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

// The same texture object goes to the store and back to the caller. It is 4 by 3 pixels, the shape
// of a 512 by 384 card picture.
std::shared_ptr<engine::Texture> StorePicture(const std::string& path) {
    auto texture = std::make_shared<engine::Texture>(4, 3);
    texture->Fill({0.2f, 0.6f, 0.4f, 1});
    MediaStorage::SaveTextureFromBinary(path, {}, texture, "1");
    return texture;
}

// A failed load leaves only this function: a derived SetUp that calls it carries on.
void MenuFixture::SetUp() {
    ASSERT_TRUE(engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n"));
    GameData::SetLanguage(engine::SystemLanguage::English);
    builder = nullptr;
}

void MenuFixture::TearDown() { MediaStorage::FlushWrites(); }

void MenuFixture::Open() {
    h.Build("menu", [this](engine::Scene&) {
        menu.emplace(BuildTestMenu());
        builder = &menu->Builder;
        auto& b = *builder;
        auto& main = *menu->Find<MainState>();
        games = {b.Background, main.GameCanvas, b.GamePanel, b.langPlate, b.NoInternet, main.Mats, main.Language, b.EN, b.RU,
                 b.InstagramLink, b.VKLink, b.YoutubeLink, b.OKLink, b.Share, b.ReviewButton};
        mats = {menu->Find<MatsState>()->Canvas, b.MatContent};
        lifehacks = {menu->Find<LifehacksState>()->Canvas, b.LifehackContent, b.LifehackPanel};
        auto& choose = *menu->Find<ChooseModeState>();
        parents = {choose.ChooseModeCanvas, choose.AboutCanvas, b.ExPanel, b.ExContent};
        loading = {b.LoadingScreen, b.progressLoading};
    });
    // The grown-ups' buttons ask the gate, which the test answers.
    builder->ThroughGate = [this](const engine::Lifetime&, std::function<void()> onPassed) {
        // Nothing runs until the test calls gate.Pass(). Two requests without a pass leave Asked
        // at 2 but only the second action pending.
        ++gate.Asked;
        gate.Pending = std::move(onPassed);
    };
    // Both hooks must run before the step below, the menu's first frame.
    auto& dd = *DataDownloader::Instance;
    if (Content) Content(dd);
    if (Adjust) Adjust(*builder);
    h.Step();
}

std::vector<std::string> MenuFixture::Names(const GameObject& parent) {
    std::vector<std::string> names;
    for (auto& child : parent.Children()) names.push_back(child->Name());
    return names;
}
