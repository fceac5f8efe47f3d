/*
 * Checks that pausing stops game time and that every way on from a pause starts it again. The
 * tests bring the game to a chosen moment, press the pause button, let the harness run for many
 * seconds, and compare what they see before and after. One test resumes in the middle of timers,
 * moves and speech, one follows the exercise and the bear's delay, and the last two leave the
 * paused game for the menu and look at the time scale there.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "app/core/Utils.h"
#include "app/scenes/SceneRegistry.h"
#include "engine/gfx/Camera.h"
#include "engine/object/SceneManager.h"
#include "engine/time/Time.h"

using State = InGameController::State;
using engine::Vec2;

class GamePause : public GameFixture {
protected:
    void SetUp() override { Open(); }
    // The same button pauses and resumes, so calls come in pairs and the second one sets the game
    // going again.
    void Pause() { ASSERT_TRUE(h.Press("GameUI/PauseButton")); }
};

// Whatever runs when the game is paused stands still until it goes on, and then runs out the
// rest of its time; the voice goes on only if it was speaking.
TEST_F(GamePause, PauseFreezesEveryTimerMoveAndWaitAndResumesTheVoiceOnlyIfItWasSpeaking) {
    struct Case {
        const char* phase;
        std::function<void()> reach;
        // A number that moves while the game runs.
        std::function<float()> probe;
        bool speaking;
        // Game time it still needs to move on after the pause: a wait runs out only the rest.
        double rest = 0;
    };
    // The cases share one running game and depend on their order: each starts where the one before
    // left it, so the Fox picked in the second is still the animal in the last.
    const Case cases[] = {
        {"the greeting's wait", [&] { h.Advance(1.0); },
         [&] { return game->StartTip->ActiveSelf() ? 1.0f : float(engine::Time::GameTime()); }, true},
        {"the camera moving in",
         [&] {
             CloseStartTip();
             // The game is already Waiting here, but the tip may still be on screen, so its going
             // is awaited before the Fox is touched.
             ASSERT_TRUE(StepUntil([&] { return !game->StartTip->ActiveSelf(); }, 4));
             ASSERT_TRUE(Pick("Fox"));
             h.Advance(0.3);
         },
         [&] { return engine::Camera::Main()->Position().x; }, false},
        {"the mat panel sliding in",
         [&] { ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == State::ChoosingMats; }, 10)); },
         [&] { return h.Find("World/Fox/MatCanvas")->WorldPosition().x; }, true},
        {"a mat's flight",
         [&] {
             // The panel has to come to rest before a mat on it is pressed.
             h.Advance(3.2);
             ASSERT_TRUE(PressMat("Fox", RightMats("Fox")[0]));
             h.Advance(0.3);
         },
         // The mat's name, or the chime after it, sounds.
         [&] { return h.Find("World/Fox/" + RightMats("Fox")[0])->WorldPosition().y; }, true},
        {"the reminder's wait",
         [&] {
             // Long enough for the mat's sounds to end, so that the case begins in silence and the
             // next thing said is the reminder.
             h.Advance(1.0);
             ASSERT_FALSE(Voice().IsPlaying());
         },
         // Ten seconds from the mat's touch: 0.3 s and 0.1 s around the last pause, and 1 s.
         [&] { return Saying(choose["Fox"]) ? 1.0f : 0.0f; }, false, 10.0 - 1.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        c.reach();
        ASSERT_EQ(Voice().IsPlaying(), c.speaking);
        const float before = c.probe();
        Pause();
        EXPECT_TRUE(game->PauseCanvas->ActiveSelf());
        EXPECT_EQ(engine::Time::TimeScale(), 0);
        EXPECT_FALSE(Voice().IsPlaying());
        // Longer than the ten-second reminder, the longest wait among the cases, so a timer that
        // ignored the pause would run out here and change the probe.
        h.Advance(12.0);
        EXPECT_EQ(c.probe(), before);
        Pause();
        EXPECT_FALSE(game->PauseCanvas->ActiveSelf());
        EXPECT_EQ(Voice().IsPlaying(), c.speaking) << "the voice goes on only where it stopped";
        if (c.rest > 0) {
            // Brackets the moment from both sides. For the reminder the rest is 8.6 s: after 8.5
            // s, 9.9 s from the touch, it must still be silent, and 0.2 s later, at 10.1 s, it
            // must be speaking.
            h.Advance(c.rest - 0.1);
            EXPECT_EQ(c.probe(), before);
            h.Advance(0.2);
        } else {
            h.Advance(0.1);
        }
        EXPECT_NE(c.probe(), before);
    }
    EXPECT_EQ(Count("paused"), 5);
    EXPECT_EQ(Count("unpaused"), 5);
}

TEST_F(GamePause, TheDelayedBearAndTheExerciseWaitForTheGameToGoOn) {
    CloseStartTip();
    PlayThrough("Fox");
    PlayThrough("Bunny");
    ASSERT_TRUE(Pick("Hedgehog"));
    ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == State::ChoosingMats; }, 10));
    // Played by hand instead of through PlayThrough, which would run past the exercise that is to
    // be paused.
    for (const auto& mat : RightMats("Hedgehog")) {
        ASSERT_TRUE(PressMat("Hedgehog", mat));
        h.Advance(1.1);
    }
    ASSERT_TRUE(StepUntil([&] { return h.Logged("training like a Hedgehog"); }, 5));
    Pause();
    // More than the 20 s allowed below for the exercise to finish once the game goes on, so an
    // exercise that kept running would be over by now.
    h.Advance(30);
    EXPECT_EQ(game->CurrentState(), State::training);
    Pause();
    ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == State::Waiting; }, 20));
    h.Step();
    ASSERT_TRUE(game->TreeAnimated->ActiveSelf());
    h.Advance(2.0);
    Pause();
    h.Advance(10);
    EXPECT_FALSE(game->Bear->ActiveSelf());
    Pause();
    // With the 2.0 s before the pause this makes 2.9 s of game time, and the ten paused seconds
    // add nothing; the next 0.2 s carries it past three.
    h.Advance(0.9);
    EXPECT_FALSE(game->Bear->ActiveSelf());
    h.Advance(0.2);
    EXPECT_TRUE(game->Bear->ActiveSelf()) << "three seconds of game time in all";
}

// However a paused game is left, the scene after it finds game time running as the game found
// it; the menu here is a bare one that sets nothing itself.
TEST_F(GamePause, APausedGameLeftAnyWayPutsTheTimeScaleBack) {
    engine::SceneManager::Register(InGameController::MENU_SCENE, [](engine::Scene&) { engine::GameObject::Create("BareMenu"); });
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"its Home button", [&] { ASSERT_TRUE(h.Press("GameUI/Home")); }},
        {"the pause card's Home", [&] { ASSERT_TRUE(h.Press("GameUI/PauseCanvas/Card/PauseHome")); }},
        {"another scene opened over it", [] { engine::SceneManager::Load(InGameController::MENU_SCENE); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        // The first way uses the scene SetUp opened; after that the menu is active, and the game
        // is built afresh, which also points the fixture at the new controller.
        if (engine::SceneManager::ActiveName() != GameScene::TestGameTable().Scene) Open();
        h.Advance(1.0);
        Pause();
        ASSERT_EQ(engine::Time::TimeScale(), 0);
        leave();
        ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveName() == InGameController::MENU_SCENE; }, 10));
        EXPECT_NE(h.Find("BareMenu"), nullptr);
        EXPECT_EQ(engine::Time::TimeScale(), 1);
    }
}

// Runs on its own harness with the app's registered scenes, so the real menu is loaded in place of
// a bare one.
TEST(GameHome, HomeWhilePausedShowsTheLoadingBarAndLeavesAMenuWhoseTimersRun) {
    engine::testing::Harness h(1.0 / 50);
    RegisterAppScenes();
    h.Open("TestGame");
    h.Advance(1.0);
    ASSERT_TRUE(h.Press("GameUI/PauseButton"));
    ASSERT_EQ(engine::Time::TimeScale(), 0);
    ASSERT_TRUE(h.Press("GameUI/PauseCanvas/Card/PauseHome"));
    EXPECT_TRUE(h.Find("GameUI/LoadingScreen")->ActiveSelf());
    float progress = 0;
    // At most 500 frames of 1/50 s, ten seconds in all; the assertion after the loop tells arrival
    // from running out.
    for (int i = 0; i < 500 && engine::SceneManager::ActiveName() != "menu"; ++i) {
        if (auto* fill = h.Find("GameUI/LoadingScreen/Progress/progressLoading"))
            progress = std::max(progress, fill->GetComponent<engine::Image>()->FillAmount);
        h.Step();
    }
    ASSERT_EQ(engine::SceneManager::ActiveName(), "menu");
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    bool ran = false;
    // The time scale alone could read 1 while timers stood still, so a 0.5 s call is set and given
    // 0.6 s to run.
    Utils::ActionDelayed(h.Find("Menu"), 0.5f, [&] { ran = true; });
    h.Advance(0.6);
    EXPECT_TRUE(ran) << "the menu's delayed calls run on game time";
    (void)progress;
}
