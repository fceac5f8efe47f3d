/*
 * Checks the menu's sound settings, and separately the controller that places hanging rectangles.
 * The settings tests open the menu through DetailMenu, act by button, finger or SetValue, and then
 * compare the places that must agree: slider, audio source, GameData and stored preferences. A new
 * launch is imitated by calling GameData::Init and opening the menu again.
 */
#include <gtest/gtest.h>

#include "DetailMenu.h"
#include "app/core/GameData.h"
#include "app/look/Shapes.h"
#include "app/menu/UIPositionController.h"
#include "engine/prefs/Prefs.h"

namespace {

class SoundSettings : public DetailMenu {
protected:
    // The menu with a greeting in each language.
    void OpenWithGreetings() {
        OpenMenu([this] {
            // Both languages get a clip, so there is a greeting to play whichever one is current.
            sound->Controller.StartClip_en = Clip(2);
            sound->Controller.StartClip_ru = Clip(2);
        });
    }
    engine::AudioSource& Greeter() { return *h.Find("Menu/Sound")->GetComponent<engine::AudioSource>(); }
    engine::Slider& Music() { return *sound->Controller.MusicVolume; }
    // A screen point `dx` pixels right of the slider's left end.
    engine::Vec2 Along(engine::Slider& slider, float dx) {
        const auto rect = slider.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        return {rect.x + dx, rect.y + rect.h / 2};
    }
};

TEST_F(SoundSettings, TheGreetingPlaysOnTheFirstMenuOfARunOnly) {
    // This flag limits the greeting to once a run. The first opening clears it, so the second one,
    // with the same clips, stays silent.
    ASSERT_TRUE(GameData::FistShow);
    OpenWithGreetings();
    EXPECT_TRUE(Greeter().IsPlaying());
    EXPECT_EQ(Greeter().Group, engine::SoundGroup::Voice);
    EXPECT_FALSE(GameData::FistShow);

    OpenWithGreetings();
    EXPECT_FALSE(Greeter().IsPlaying());
}

TEST_F(SoundSettings, TheButtonOpensThePanelAndCloseClosesIt) {
    OpenMenu();
    EXPECT_FALSE(sound->Object.ActiveSelf());
    // The second round shows that closing leaves the button able to open the panel again.
    for (int twice = 0; twice < 2; ++twice) {
        ASSERT_TRUE(h.Press("Menu/GameCanvas/SettingsButton"));
        EXPECT_TRUE(sound->Object.ActiveInHierarchy());
        ASSERT_TRUE(h.Press("Menu/Settings/Card/Close"));
        EXPECT_FALSE(sound->Object.ActiveSelf());
    }
}

TEST_F(SoundSettings, MusicAtZeroIsSilentAtOnceAndStaysSoAtTheNextLaunch) {
    OpenMenu();
    EXPECT_FLOAT_EQ(Music().Value(), 1);
    EXPECT_FLOAT_EQ(sound->Music.Volume, 1);
    EXPECT_EQ(sound->Music.Group, engine::SoundGroup::Music);
    // Showing the stored volumes stores nothing.
    EXPECT_FALSE(engine::Prefs::HasKey(GameData::MUSIC_VOLUME));

    ASSERT_TRUE(h.Press("Menu/GameCanvas/SettingsButton"));
    // A moment after the panel came up, the finger goes down on the track and slides off its
    // left end.
    h.Advance(engine::EventSystem::SETTLE_SECONDS + 0.1);
    engine::EventSystem::PointerDown(1, Along(Music(), 40));
    engine::EventSystem::PointerMove(1, Along(Music(), -200));
    engine::EventSystem::PointerUp(1, Along(Music(), -200));
    // The finger ended 200 pixels beyond the left end, so the value has to be clamped to reach
    // exactly 0.
    EXPECT_EQ(Music().Value(), 0);
    EXPECT_EQ(sound->Music.Volume, 0);
    EXPECT_EQ(GameData::MusicVolume(), 0);
    // The fallback is 1, so a volume that was never stored would fail here and not pass as
    // silence.
    EXPECT_EQ(engine::Prefs::GetFloat(GameData::MUSIC_VOLUME, 1), 0);

    GameData::Init();
    OpenMenu();
    EXPECT_EQ(Music().Value(), 0);
    EXPECT_EQ(sound->Music.Volume, 0);
}

TEST_F(SoundSettings, TheVoiceSliderStoresTheVoiceVolumeAndQuietsTheGreeting) {
    OpenWithGreetings();
    // Set while the greeting's source already exists, so the change has to reach that source
    // directly; the music volume must stay at 1.
    sound->Controller.VoiceVolume->SetValue(0.4f);
    EXPECT_FLOAT_EQ(GameData::VoiceVolume(), 0.4f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(GameData::VOICE_VOLUME), 0.4f);
    EXPECT_FLOAT_EQ(Greeter().Volume, 0.4f);
    EXPECT_FLOAT_EQ(GameData::MusicVolume(), 1);
}

// Rectangles hang from their parent's top edge; each frame they are moved by half their height.
TEST(UIPositionController, KeepsUpsHalfTheirHeightBelowTheEdgeAndDownsHalfAbove) {
    engine::testing::Harness h;
    const struct {
        float x, height;
        bool up;
        float y;
    } cases[] = {{30, 100, true, -50}, {30, 100, false, 50}, {-12, 64, true, -32}};
    std::vector<engine::RectTransform*> rects;
    h.Build("positions", [&](engine::Scene&) {
        auto& canvas = Look::AppCanvas("Canvas");
        auto& panel = engine::ui::Rect(canvas, {.Name = "Panel", .At = engine::ui::Stretch(0, 100, 0, 100)}).Object;
        auto& controller = canvas.AddComponent<UIPositionController>();
        for (const auto& c : cases) {
            // The starting y of 7 matches none of the expected values, so the controller must have
            // written y itself, while x has to stay as placed.
            auto& rect = engine::ui::Rect(panel, {.At = engine::ui::Place(engine::Anchor::Top, {c.x, 7}, {200, c.height})}).Rect;
            (c.up ? controller.Ups : controller.Downs).push_back(&rect);
            rects.push_back(&rect);
        }
    });
    // The second frame proves that y is set from the height and not added up: a height of 100
    // stays at -50 and does not move on to -100.
    for (int frame = 0; frame < 2; ++frame) {
        h.Step();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i]->AnchoredPosition.x, cases[i].x) << i;
            EXPECT_EQ(rects[i]->AnchoredPosition.y, cases[i].y) << i;
        }
    }
}

}  // namespace
