/*
 * Checks how mats, voices, the pause menu and the two game scenes behave once built and stepped.
 * Each test builds its scenes through a Harness of its own, keeps pointers to the parts or finds
 * them by path, then presses, steps or advances time and looks at the result. Language and volumes
 * are set through GameData's static setters, outside any scene, so the tests set the values they
 * depend on, and the volume tests end with the voice back at 1.
 */
#include <gtest/gtest.h>

#include "app/core/GameData.h"
#include "app/games/AudioPlayer.h"
#include "app/games/GameSceneParts.h"
#include "app/games/InGameController.h"
#include "app/games/MatController.h"
#include "engine/audio/AudioSource.h"
#include "engine/l10n/Localization.h"
#include "engine/object/ObjectSystem.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/Build.h"

namespace {

// Silence of the given length: Clip(5) holds 8000 * 5 = 40000 zero samples. Each call makes a new
// object, so comparing pointers tells two clips apart even when they are equally long.
std::shared_ptr<engine::AudioClip> Clip(float seconds) {
    return std::make_shared<engine::AudioClip>(8000, 1, std::vector<std::int16_t>(std::size_t(8000 * seconds)));
}

}  // namespace

TEST(MatLocalization, TheCurrentLanguageElseEnglishElseTheErrorLine) {
    const auto en = Clip(1), ru = Clip(1);
    struct Case {
        std::vector<SoundsLocal> sounds;
        int language;
        std::shared_ptr<engine::AudioClip> expected;
        bool error;
    };
    // The fallback goes one way: with only the line under 30 present, language 10 gets null and
    // the error, not the Russian line. An empty list ends the same way.
    const Case cases[] = {
        {{{10, en}, {30, ru}}, 30, ru, false},
        {{{10, en}, {30, ru}}, 10, en, false},
        {{{10, en}, {30, ru}}, 42, en, false},  // any other number speaks English
        {{{30, ru}}, 10, nullptr, true},
        {{}, 30, nullptr, true},
    };
    for (const auto& c : cases) {
        engine::testing::Harness h;
        MatController* mat = nullptr;
        h.Build("mat", [&](engine::Scene&) {
            // Nothing links the two components but the object they share, so the mat has to reach
            // its lines through that.
            auto& object = engine::GameObject::Create("spiky");
            object.AddComponent<MatLocalController>()._sounds = c.sounds;
            mat = &object.AddComponent<MatController>();
        });
        // Set after the scene is built, so the line has to be chosen when Sound is called.
        GameData::SetLanguage(c.language);
        EXPECT_EQ(mat->Sound(), c.expected) << c.language;
        EXPECT_EQ(h.Logged("Smth went wrong in mat localization"), c.error) << c.language;
    }
}

TEST(MatController, AUsedMatStaysInSightTintedAndIgnoresPresses) {
    engine::testing::Harness h;
    MatController* mat = nullptr;
    int presses = 0;
    // The listener is tied to this lifetime. Being declared after presses, it ends before the
    // counter that the listener writes to.
    engine::Lifetime scope;
    h.Build("mat", [&](engine::Scene&) {
        auto canvas = engine::ui::Canvas({.Name = "Panel"});
        auto tile = engine::ui::Button(canvas.Object, {.Name = "spiky", .Color = {1, 1, 1, 1}});
        tile.Button.OnClick.Add(scope, [&] { ++presses; });
        mat = &tile.Object.AddComponent<MatController>();
        mat->Button = &tile.Button;
    });
    h.Step();
    // Shows that the button works at first; without this, the refused press below would prove
    // nothing about SetInactive.
    ASSERT_TRUE(h.Press("Panel/spiky"));
    mat->SetInactive();
    EXPECT_FALSE(h.Press("Panel/spiky"));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(h.Find("Panel/spiky")->ActiveSelf());
    EXPECT_EQ(h.Find("Panel/spiky")->GetComponent<engine::Image>()->Color, mat->Disabled);
}

TEST(AudioPlayer, PlaysAtTheVoiceVolumeOnAnObjectThatGoesAfterItsTimeAndNothingWhenVoicesAreOff) {
    engine::testing::Harness h(1.0 / 50);
    engine::GameObject* owner = nullptr;
    h.Build("voice", [&](engine::Scene&) {
        owner = &engine::GameObject::Create("Screen");
        owner->transform.LocalPosition = {2, 3};
    });
    GameData::SetVoiceVolume(0.5f);
    // The object is given 2 seconds, longer than its one-second clip: it is still there at 1.9 and
    // gone by 1.9 + 0.2 = 2.1. The last argument is a volume, multiplied by the voice volume: 1 *
    // 0.5 = 0.5.
    AudioPlayer::PlayVoice(*owner, Clip(1), 2, 1);
    auto* audio = h.Find(AudioPlayer::OBJECT_NAME);
    ASSERT_NE(audio, nullptr);
    auto* source = audio->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Volume, 0.5f);
    EXPECT_EQ(source->Group, engine::SoundGroup::Voice);
    EXPECT_EQ(audio->WorldPosition().x, 2);
    h.Advance(1.9);
    EXPECT_NE(h.Find(AudioPlayer::OBJECT_NAME), nullptr);
    h.Advance(0.2);
    EXPECT_EQ(h.Find(AudioPlayer::OBJECT_NAME), nullptr);

    // The second form, kept across a scene load.
    AudioPlayer::PlayVoice(engine::Vec2{5, 0}, Clip(1), 10, 0.5f, true);
    ASSERT_NE(h.Find(AudioPlayer::OBJECT_NAME), nullptr);
    // The voice volume is still 0.5, so 0.5 * 0.5 = 0.25.
    EXPECT_EQ(h.Find(AudioPlayer::OBJECT_NAME)->GetComponent<engine::AudioSource>()->Volume, 0.25f);
    h.Build("next", [](engine::Scene&) {});
    EXPECT_NE(h.Find(AudioPlayer::OBJECT_NAME), nullptr);

    // Two reasons for silence, tried one at a time: first a real clip at volume 0, then a null
    // clip with the volume back at 1, so that neither hides the other.
    GameData::SetVoiceVolume(0);
    // The earlier owner belonged to a scene since replaced, so a new one is made for the call
    // below.
    h.Build("quiet", [&](engine::Scene&) { owner = &engine::GameObject::Create("Screen"); });
    AudioPlayer::PlayVoice(engine::Vec2{}, Clip(1), 10, 1, false);
    GameData::SetVoiceVolume(1);
    AudioPlayer::PlayVoice(*owner, nullptr, 10, 1);
    int objects = 0;
    // Goes through every loaded scene, as a kept object need not be in the active one, and counts
    // where Find would only tell that there is one. The condition adds 0 or 1 for each root.
    for (auto* scene : engine::ObjectSystem::LoadedScenes())
        for (const auto& root : scene->Roots()) objects += root->Name() == AudioPlayer::OBJECT_NAME && !root->IsDestroyed();
    EXPECT_EQ(objects, 1) << "only the one kept from before";
}

TEST(GameMenu, PausesGameTimeOnlyAndItsHomeLoadsTheMenuAtOnceWithTheTimeScaleBack) {
    engine::testing::Harness h;
    GameMenuController* menu = nullptr;
    engine::AudioSource* voice = nullptr;
    // Home loads its scene by name, so a scene of that name has to be registered before the press.
    engine::SceneManager::Register("menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    h.Build("game", [&](engine::Scene&) {
        auto canvas = engine::ui::Canvas({.Name = "UI"});
        auto pause = engine::ui::Button(canvas.Object, {.Name = "PauseButton"});
        auto home = engine::ui::Button(canvas.Object, {.Name = "Home"});
        auto& overlay = engine::ui::Rect(canvas.Object, {.Name = "PauseCanvas"}).Object;
        overlay.SetActive(false);
        auto& object = engine::GameObject::Create("Menu");
        menu = &object.AddComponent<GameMenuController>();
        menu->PauseButton = &pause.Object;
        menu->Home = &home.Button;
        menu->PauseCanvas = &overlay;
        // The two sprites differ, so the comparisons below can tell which one the button shows.
        menu->PauseSprite = engine::Sprite::Circle(8);
        menu->PlaySprite = engine::Sprite::Circle(9);
        // Sits on the menu's own object, with a clip of five seconds, so it would still be playing
        // at the check unless the pause had stopped it.
        voice = &object.AddComponent<engine::AudioSource>();
    });
    h.Step();
    voice->Clip = Clip(5);
    voice->Play();
    // The same button pauses and resumes, and its second press has to work while the time scale is
    // 0.
    ASSERT_TRUE(h.Press("UI/PauseButton"));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(h.Find("UI/PauseCanvas")->ActiveSelf());
    EXPECT_EQ(h.Find("UI/PauseButton")->GetComponent<engine::Image>()->Sprite, menu->PlaySprite);
    EXPECT_TRUE(voice->IsPlaying()) << "its pause leaves the sounds alone";
    ASSERT_TRUE(h.Press("UI/PauseButton"));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(h.Find("UI/PauseCanvas")->ActiveSelf());
    EXPECT_EQ(h.Find("UI/PauseButton")->GetComponent<engine::Image>()->Sprite, menu->PauseSprite);
    EXPECT_TRUE(h.Logged("paused") && h.Logged("unpaused"));
    // Left while paused, it leaves game time running for the (bare) menu.
    ASSERT_TRUE(h.Press("UI/PauseButton"));
    ASSERT_TRUE(h.Press("UI/Home"));
    // The step lets the scene change take place. The time scale belongs to no scene, so without a
    // reset the menu would start with its game time stopped.
    h.Step();
    EXPECT_EQ(engine::SceneManager::ActiveName(), "menu");
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST(GameScenes, EachAnimalHasThreeRightAndTwoWrongMatsItsPanelTipsPlacesAndMotionsAndTheBearIsLast) {
    for (const GameScene::GameTable* table : {&GameScene::TestGameTable(), &GameScene::Game2Table()}) {
        SCOPED_TRACE(table->Scene);
        engine::testing::Harness h;
        // Set before Build, since the controller reads them as it is made. The two values differ,
        // so a mix-up of voice and music would show.
        GameData::SetVoiceVolume(0.5f);
        GameData::SetMusicVolume(0.25f);
        h.Build(table->Scene, [table](engine::Scene& scene) { GameScene::Build(scene, *table); });
        auto* game = h.Find("GameController")->GetComponent<InGameController>();
        // The stored volumes, taken when the controller is made.
        EXPECT_EQ(game->Voice->Volume, 0.5f);
        EXPECT_EQ(game->BackgroundMusic->Volume, 0.25f);
        EXPECT_EQ(game->Voice->Group, engine::SoundGroup::Voice);
        EXPECT_EQ(game->BackgroundMusic->Group, engine::SoundGroup::Music);
        GameData::SetVoiceVolume(1);
        GameData::SetMusicVolume(1);
        // ASSERT, not EXPECT, because back() on an empty list is undefined.
        ASSERT_EQ(game->Animals.size(), 4u);
        EXPECT_EQ(game->Animals.back()->Name, "Bear");
        EXPECT_EQ(game->Bear.Get(), &game->Animals.back()->gameObject());
        h.Step();
        EXPECT_FALSE(game->Bear->ActiveSelf()) << "hidden until only it is left";
        // Out, so that it finds its mats as it does when it comes out.
        game->Bear->SetActive(true);
        h.Step();
        for (const auto& animal : game->Animals) {
            SCOPED_TRACE(animal->Name);
            int right = 0, wrong = 0;
            // The conditional picks the counter itself, so the addition goes to right or to wrong.
            for (const auto& mat : animal->Mats) (mat->IsRight ? right : wrong) += 1;
            EXPECT_EQ(right, 3);
            EXPECT_EQ(wrong, 2);
            EXPECT_EQ(animal->MatsPositions.size(), 3u);
            EXPECT_TRUE(animal->MatCanvas && animal->SmallTip && animal->CameraMidPosition && animal->CameraCenterPosition);
            ASSERT_NE(animal->Animation(), nullptr);
            EXPECT_EQ(animal->Animation()->CurrentState(), "idle");
        }
    }
}

TEST(GameScenes, TheLanguageChoosesTheLinesAtEachUse) {
    engine::testing::Harness h;
    InGameController* controller = nullptr;
    AnimalController* fox = nullptr;
    h.Build("lines", [&](engine::Scene&) {
        controller = &engine::GameObject::Create("GameController").AddComponent<InGameController>();
        fox = &engine::GameObject::Create("Fox").AddComponent<AnimalController>();
    });
    InGameController& game = *controller;
    AnimalController& animal = *fox;
    game.SayHello_en = Clip(1);
    game.SayHello_ru = Clip(1);
    animal.SayChoose_en = Clip(1);
    animal.SayChoose_ru = Clip(1);
    // The clips are set once and only the language changes between rounds, so a choice stored at
    // the first use would fail at 30. The numbers 0 and 99 stand for neither language and must
    // give the English line.
    for (int lang : {10, 30, 0, 99}) {
        GameData::SetLanguage(lang);
        const bool ru = lang == engine::SystemLanguage::Russian;
        EXPECT_EQ(game.SayHello(), ru ? game.SayHello_ru : game.SayHello_en) << lang;
        EXPECT_EQ(animal.SayChoose(), ru ? animal.SayChoose_ru : animal.SayChoose_en) << lang;
    }
}
