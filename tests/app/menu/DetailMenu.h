#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/content/DataDownloader.h"
#include "app/exercises/ExercisesState.h"
#include "app/menu/DetailScreens.h"
#include "app/menu/MenuStates.h"
#include "app/menu/SoundSettings.h"
#include "app/storage/MediaStorage.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/Display.h"
#include "support/TestMenu.h"

// The detail screens and the sound settings as the menu has them, seen through their states and
// controllers.
struct MatView {
    engine::GameObject& Object;
    engine::Button& Home;
    engine::Button& Back;
    MatScreenController& Screen;
};
struct LifehackView {
    engine::GameObject& Object;
    engine::Button& Home;
    engine::Button& Back;
    LifehackScreenController& Screen;
};
struct ExerciseView {
    engine::GameObject& Object;
    engine::Button& Home;
    engine::Button& Back;
    engine::Button& MorePics;
    engine::GameObject& BigPhotoCanvas;
    engine::Button& CloseMorePics;
    ExerciseScreenController& Screen;
};
struct SoundView {
    engine::GameObject& Object;  // "Settings"
    MusicSettingsController& Controller;
    engine::AudioSource& Music;
};

// The real menu, every screen installed, with the content service's lookup tables filled by the
// test and the media store holding small pictures and sounds. The engine runs headless on an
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
            menu.emplace(BuildTestMenu());
            games = menu->Find<MainState>()->GameCanvas.Get();
            mats = menu->Find<MatsState>()->Canvas.Get();
            lifehacks = menu->Find<LifehacksState>()->Canvas.Get();
            exercises = menu->Find<ExercisesState>()->Screen.Get();
            auto& big = *menu->Find<MatsBigState>();
            mat.emplace(MatView{*big.Canvas, *big.Home, *big.Back, *big.Canvas->GetComponent<MatScreenController>()});
            auto& video = *menu->Find<LifehackBigState>();
            lifehack.emplace(LifehackView{*video.Canvas, *video.Home, *video.Back, *video.Canvas->GetComponent<LifehackScreenController>()});
            auto& detail = *menu->Find<ExerciseBigState>();
            exercise.emplace(ExerciseView{*detail.Canvas, *detail.Home, *detail.Back, *detail.MorePics, *detail.BigPhotoCanvas,
                                          *detail.CloseMorePics, *detail.Canvas->GetComponent<ExerciseScreenController>()});
            auto& settings = *menu->Voice.gameObject().GetComponent<MusicSettingsController>();
            sound.emplace(SoundView{*settings.Settings, settings, menu->Music});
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
    std::optional<MenuContext> menu;
    engine::GameObject *games = nullptr, *mats = nullptr, *lifehacks = nullptr, *exercises = nullptr;
    std::optional<MatView> mat;
    std::optional<LifehackView> lifehack;
    std::optional<ExerciseView> exercise;
    std::optional<SoundView> sound;

private:
    engine::Display* _display = nullptr;
};
