#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/content/DataDownloader.h"
#include "app/exercises/ExercisesState.h"
#include "app/menu/DetailScreensBuild.h"
#include "app/menu/LanguageScreen.h"
#include "app/menu/MenuStates.h"
#include "app/scenes/SceneParts.h"
#include "app/storage/MediaStorage.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/Display.h"

// The detail screens and the sound settings on a menu of their own: the state machine with the
// states that lead to and from them, the content service with its lookup tables filled by the
// test, and the media store holding small pictures and sounds. The engine runs headless on an
// offscreen target, so frames lay out and draw and touches reach the controls.
class DetailMenu : public ::testing::Test {
protected:
    explicit DetailMenu(int width = 1920, int height = 1080) {
        engine::EventSystem::Reset();
        auto display = std::make_unique<engine::Display>(true, width, height);
        _display = display.get();
        engine::Runtime::SetDriver(std::move(display));
        engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n");
    }
    ~DetailMenu() override {
        MediaStorage::FlushWrites();
        engine::Runtime::SetDriver(nullptr);
        engine::EventSystem::Reset();
        engine::Localization::SetCurrentLanguage(engine::SystemLanguage::English);
    }

    // Builds the menu (again); `tune` runs inside the build, before any component wakes.
    void OpenMenu(const std::function<void()>& tune = {}) {
        h.Build("menu", [this, tune](engine::Scene&) {
            if (!DataDownloader::Instance) engine::GameObject::Create("DataDownloader").AddComponent<DataDownloader>();
            auto& menu = AppCanvas("Menu");
            games = &engine::ui::Rect(menu, {.Name = "GameCanvas", .At = engine::ui::Stretch()}).Object;
            auto settingsButton = BuildSettingsButton(*games, engine::ui::Place(engine::Anchor::TopRight, {-40, -40}, {160, 160}));
            auto& white = BuildWhite(menu);
            auto other = [&menu](const char* name) {
                auto& o = engine::ui::Rect(menu, {.Name = name, .At = engine::ui::Stretch()}).Object;
                o.SetActive(false);
                return &o;
            };
            mats = other("MatsCanvas");
            lifehacks = other("LifehacksCanvas");
            exercises = other("ExercisesCanvas");
            mat.emplace(BuildMatScreen(menu));
            lifehack.emplace(BuildLifehackScreen(menu));
            exercise.emplace(BuildExerciseScreen(menu));
            sound.emplace(BuildSoundSettings(menu, settingsButton.Button));
            lifehack->Screen.Music = &sound->Music;

            auto& o = engine::GameObject::Create("StateMachine");
            o.AddComponent<StateMachine>();
            o.AddComponent<StateMachineController>();
            o.AddComponent<MainState>().GameCanvas = games;
            auto sub = [&](SubScreenState& state, engine::GameObject* canvas, engine::Button* home, engine::Button* back) {
                state.White = &white;
                state.Canvas = canvas;
                state.Home = home;
                state.Back = back;
            };
            sub(o.AddComponent<MatsState>(), mats, nullptr, nullptr);
            sub(o.AddComponent<MatsBigState>(), &mat->Object, &mat->Home, &mat->Back);
            sub(o.AddComponent<LifehacksState>(), lifehacks, nullptr, nullptr);
            sub(o.AddComponent<LifehackBigState>(), &lifehack->Object, &lifehack->Home, &lifehack->Back);
            auto& big = o.AddComponent<ExerciseBigState>();
            sub(big, &exercise->Object, &exercise->Home, &exercise->Back);
            big.BigPhotoCanvas = &exercise->BigPhotoCanvas;
            big.MorePics = &exercise->MorePics;
            big.CloseMorePics = &exercise->CloseMorePics;
            auto& player = o.AddComponent<ExercisesState>();
            player.White = &white;
            player.Screen = exercises;
            if (tune) tune();
        });
        h.Step();
    }

    DataDownloader& Content() { return *DataDownloader::Instance; }
    engine::Display& Screen() { return *_display; }

    // A small picture in the media store under the file name of `path`.
    static std::shared_ptr<engine::Texture> StorePicture(const std::string& path) {
        auto texture = std::make_shared<engine::Texture>(8, 6);
        texture->Fill({0.4f, 0.7f, 0.5f, 1});
        texture->Name = path;
        MediaStorage::SaveTextureFromBinary(path, {1, 2, 3}, texture, "1");
        return texture;
    }
    // A sound of `seconds` in the media store under the file name of `path`.
    static std::shared_ptr<engine::AudioClip> StoreSound(const std::string& path, float seconds = 2) {
        auto clip = Clip(seconds);
        MediaStorage::SaveAudioFromBinary(path, {1, 2, 3}, clip, "1");
        return clip;
    }
    static std::shared_ptr<engine::AudioClip> Clip(float seconds) {
        return std::make_shared<engine::AudioClip>(22050, 1, std::vector<std::int16_t>(static_cast<std::size_t>(22050 * seconds), 900));
    }

    engine::testing::Harness h{1.0 / 60};
    engine::GameObject *games = nullptr, *mats = nullptr, *lifehacks = nullptr, *exercises = nullptr;
    std::optional<MatScreenParts> mat;
    std::optional<LifehackScreenParts> lifehack;
    std::optional<ExerciseScreenParts> exercise;
    std::optional<SoundSettingsParts> sound;

private:
    engine::Display* _display = nullptr;
};
