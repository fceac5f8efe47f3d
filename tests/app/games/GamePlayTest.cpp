#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

using State = InGameController::State;
using engine::Vec2;

namespace {

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

class GamePlay : public GameFixture {
protected:
    void SetUp() override { Open(); }
};

TEST_F(GamePlay, APickDuringTheGreetingStartsThatAnimalAtOnceAndTheStartTipNeverShows) {
    std::vector<State> states;
    h.Advance(1.0);
    ASSERT_TRUE(Saying(hello));
    ASSERT_TRUE(Pick("Fox"));
    EXPECT_EQ(Count("showingUI"), 1);
    EXPECT_FALSE(Voice().IsPlaying()) << "the pick stops the greeting";
    ASSERT_TRUE(StepUntil([&] {
        states.push_back(game->CurrentState());
        return game->CurrentState() == State::ChoosingMats;
    }));
    // Past the greeting's wait, and well past it.
    h.Advance(4.0);
    EXPECT_FALSE(game->StartTip->ActiveSelf());
    EXPECT_TRUE(h.Find("World/Fox/MatCanvas")->ActiveSelf());
    EXPECT_EQ(std::count(states.begin(), states.end(), State::Waiting), 0);
}

TEST_F(GamePlay, WithoutAPickTheStartTipFollowsTheGreetingAndItsCloseLetsTheChildChoose) {
    h.Advance(2.9);
    EXPECT_FALSE(game->StartTip->ActiveSelf()) << "the greeting and a second after it";
    h.Advance(0.2);
    EXPECT_TRUE(game->StartTip->ActiveSelf());
    EXPECT_EQ(game->CurrentState(), State::showingUI);
    // The tip's veil lies over the animals: a touch there is the tip's.
    EXPECT_TRUE(Pick("Bunny"));
    EXPECT_EQ(Count("showingUI"), 0);
    ASSERT_TRUE(h.Press("World/StartTip/Card/Close"));
    h.Step();
    EXPECT_EQ(game->CurrentState(), State::Waiting);
    // It slides away and is hidden when it is out of sight.
    h.Advance(3.1);
    EXPECT_FALSE(game->StartTip->ActiveSelf());
}

// Touches on animals while the game is busy with one are not picks.
TEST_F(GamePlay, TouchesOnAnimalsDuringCameraMovesMatChoosingAndTrainingAreIgnored) {
    CloseStartTip();
    struct Case {
        const char* phase;
        std::function<bool()> reached;
        const char* touched;
        bool hops;  // standing still, it answers the touch with a small hop all the same
    };
    const Case cases[] = {
        {"the camera moving in", [&] { return game->CurrentState() == State::showingUI; }, "Bunny", true},
        {"the mats", [&] { return game->CurrentState() == State::ChoosingMats; }, "Fox", true},
        {"the exercise", [&] { return game->CurrentState() == State::training; }, "Fox", false},
    };
    ASSERT_TRUE(Pick("Fox"));
    h.Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        ASSERT_TRUE(StepUntil(c.reached, 10));
        if (std::string(c.phase) == "the exercise") {
            ASSERT_TRUE(StepUntil([&] { return h.Logged("training like a Fox"); }, 5));
            // Its animator takes the exercise's trigger on the next frame.
            h.Step();
        }
        // Straight at the object, whatever the screen shows now.
        Animal(c.touched).OnTouch();
        Pick(c.touched);
        EXPECT_EQ(Count("showingUI"), 1);
        EXPECT_EQ(Count("Choose another animal!"), 0);
        EXPECT_EQ(Animal(c.touched).Animation()->CurrentState() == AnimalController::HINT, c.hops);
        if (std::string(c.phase) == "the mats")
            for (const auto& mat : RightMats("Fox")) {
                ASSERT_TRUE(PressMat("Fox", mat));
                h.Advance(1.1);
            }
    }
    ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == State::Waiting; }, 30));
    // Done: a touch on it now only says it was done.
    ASSERT_TRUE(Pick("Fox"));
    EXPECT_TRUE(Saying(repeat));
    EXPECT_EQ(Count("Choose another animal!"), 1);
    EXPECT_EQ(game->CurrentState(), State::Waiting);
}

TEST_F(GamePlay, ThreeWrongMatsInARowReplayTheChooseVoiceAndARightMatStartsTheCountAgain) {
    CloseStartTip();
    ASSERT_TRUE(Pick("Fox"));
    ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == State::ChoosingMats; }));
    const auto wrong = WrongMats("Fox");
    ASSERT_EQ(wrong.size(), 2u);
    auto& body = *Animal("Fox").Animation();
    ASSERT_TRUE(PressMat("Fox", wrong[0]));
    h.Step();
    EXPECT_EQ(body.CurrentState(), "nope");
    EXPECT_TRUE(Saying(wrongMat));
    // The mat wiggles beside the animal's shake, and is back in its place before the next touch.
    auto& tile = *h.Find("World/Fox/MatCanvas/" + wrong[0]);
    float swing = 0;
    for (int i = 0; i < 10; ++i, h.Step()) swing = std::max(swing, std::abs(tile.transform.LocalPosition.x));
    EXPECT_GT(swing, 5.0f);
    // While the wrong-mat sound plays the mats wait: the touch waits its turn, lifted.
    ASSERT_TRUE(PressMat("Fox", wrong[1]));
    EXPECT_TRUE(h.Logged(wrong[1] + " pressed"));
    EXPECT_EQ(Count("here 2"), 0);
    EXPECT_TRUE(Mat("Fox", wrong[1]).IsLifted());
    h.Advance(0.4);
    EXPECT_EQ(tile.transform.LocalPosition, Vec2{});
    EXPECT_EQ(Count("here 2"), 1) << "taken once the sound is over";
    EXPECT_TRUE(Saying(wrongMat));
    h.Advance(0.6);
    ASSERT_TRUE(PressMat("Fox", wrong[0]));
    EXPECT_EQ(Count("here 1") + Count("here 2") + Count("here 3"), 3);
    EXPECT_EQ(Count("here"), 0);
    h.Advance(0.6);
    EXPECT_EQ(Count("here"), 1);
    EXPECT_TRUE(Saying(choose["Fox"]));
    // Locked while it asks again; the touch then is taken after it, and the count starts from 0.
    ASSERT_TRUE(PressMat("Fox", wrong[0]));
    EXPECT_EQ(Count("here 1"), 1);
    h.Advance(1.6);
    EXPECT_EQ(Count("here 1"), 2);
    h.Advance(0.6);
    ASSERT_TRUE(PressMat("Fox", RightMats("Fox")[0]));
    h.Advance(1.1);
    ASSERT_TRUE(PressMat("Fox", wrong[0]));
    EXPECT_EQ(Count("here 1"), 3) << "the right mat set the count back";
    EXPECT_EQ(Count("here 2"), 1);
}

TEST_F(GamePlay, TenSecondsWithoutAMatTouchReplayTheChooseVoiceAndEveryTouchRestartsTheWait) {
    CloseStartTip();
    ASSERT_TRUE(Pick("Fox"));
    ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == State::ChoosingMats; }));
    ASSERT_TRUE(Saying(choose["Fox"]));
    h.Advance(9.9);
    EXPECT_FALSE(Voice().IsPlaying());
    h.Advance(0.2);
    EXPECT_TRUE(Saying(choose["Fox"])) << "asked again";
    // A touch while the voice locks the mats is dropped but still counts as a touch.
    h.Advance(0.5);
    ASSERT_TRUE(PressMat("Fox", WrongMats("Fox")[0]));
    EXPECT_EQ(Count("here 1"), 0);
    h.Advance(9.9);
    EXPECT_FALSE(Voice().IsPlaying());
    h.Advance(0.2);
    EXPECT_TRUE(Saying(choose["Fox"]));
}

TEST_F(GamePlay, ARightMatFliesToItsPlaceByTheAnimalAndOneTouchedDuringTheFlightFliesNextAndTheThirdClosesThePanel) {
    CloseStartTip();
    ASSERT_TRUE(Pick("Fox"));
    ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == State::ChoosingMats; }));
    auto* panel = h.Find("World/Fox/MatCanvas");
    const auto right = RightMats("Fox");
    ASSERT_TRUE(PressMat("Fox", right[0]));
    for (std::size_t i = 0; i < right.size(); ++i) {
        SCOPED_TRACE(right[i]);
        auto* copy = h.Find("World/Fox/" + right[i]);
        ASSERT_NE(copy, nullptr);
        auto* target = h.Find("World/Fox/MatsPosition" + std::to_string(i + 1));
        EXPECT_FALSE(h.Find("World/Fox/MatCanvas/" + right[i])->GetComponent<engine::Button>()->Enabled());
        h.Advance(0.5);
        EXPECT_GT(Distance(copy->WorldPosition(), target->WorldPosition()), 0.01f) << "on its way";
        // The next right mat, touched during the flight, waits for it, lifted.
        const bool more = i + 1 < right.size();
        if (more) {
            ASSERT_TRUE(PressMat("Fox", right[i + 1]));
            EXPECT_EQ(h.Find("World/Fox/" + right[i + 1]), nullptr);
            EXPECT_TRUE(Mat("Fox", right[i + 1]).IsLifted());
            EXPECT_EQ(game->MatsWaiting(), 1u);
        }
        h.Advance(0.55);
        EXPECT_LT(Distance(copy->WorldPosition(), target->WorldPosition()), 1e-3f);
        EXPECT_NEAR(std::remainder(copy->WorldRotation() - target->WorldRotation(), 360.0f), 0, 1e-3);
        EXPECT_TRUE(panel->ActiveSelf()) << "the panel waits for the third mat";
        if (more) {
            EXPECT_EQ(game->CurrentState(), State::ChoosingMats);
            EXPECT_NE(h.Find("World/Fox/" + right[i + 1]), nullptr) << "it flies once the one before has landed";
        }
    }
    h.Step();
    EXPECT_EQ(game->CurrentState(), State::training);
    // The panel slides out of sight and hides; the camera goes to the animal's middle.
    h.Advance(3.1);
    EXPECT_FALSE(panel->ActiveSelf());
    const Vec2 centre = Animal("Fox").CameraCenterPosition->WorldPosition();
    EXPECT_LT(Distance(engine::Camera::Main()->Position(), centre), 1e-3f);
    // The exercise's end takes the mats away and every animal but the bear back.
    ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == State::Waiting; }, 30));
    EXPECT_EQ(h.Find("World/Fox/" + right[0]), nullptr);
    EXPECT_TRUE(h.Find("World/Bunny")->ActiveSelf());
    EXPECT_FALSE(h.Find("World/Bear")->ActiveSelf());
    // Back to the start's size, as near as the camera's steps bring it.
    EXPECT_NEAR(engine::Camera::Main()->OrthographicSize, 5.0f, 0.1f);
    EXPECT_EQ(Animal("Fox").Animation()->CurrentState(), "idle");
    EXPECT_TRUE(h.Logged("waiting"));
}

TEST_F(GamePlay, TheBearIsAnnouncedOnceAndComesOutThreeSecondsLaterAndTheFanfareThenTheFinishEndTheGame) {
    CloseStartTip();
    PlayThrough("Fox");
    PlayThrough("Bunny");
    EXPECT_FALSE(game->TreeAnimated->ActiveSelf());
    PlayThrough("Hedgehog");
    // The frame that leaves one name.
    h.Step();
    EXPECT_TRUE(Saying(bear));
    EXPECT_TRUE(game->TreeAnimated->ActiveSelf());
    EXPECT_FALSE(game->Bear->ActiveSelf());
    float said = Voice().Time();
    int frames = 0;
    for (; frames < 145; ++frames) {
        h.Step();
        // Said once to its end, never from its start again.
        if (Voice().IsPlaying()) {
            ASSERT_EQ(Voice().Clip, bear);
            ASSERT_GE(Voice().Time(), said);
            said = Voice().Time();
        }
    }
    EXPECT_FALSE(Voice().IsPlaying());
    EXPECT_FALSE(game->Bear->ActiveSelf());
    h.Advance(0.2);
    EXPECT_TRUE(game->Bear->ActiveSelf());
    h.Advance(3.0);
    EXPECT_FALSE(Voice().Clip == bear && Voice().IsPlaying());

    auto& chest = *h.Find("World/Chest")->GetComponent<engine::SpriteRenderer>();
    const auto shut = chest.Sprite;
    PlayThrough("Bear");
    EXPECT_EQ(chest.Sprite, shut) << "shut until the very end";
    h.Step();
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->FinishTip->ActiveSelf());
    // The chest opens at once, and the finish card comes down a moment later.
    ASSERT_NE(chest.Sprite, shut);
    EXPECT_GT(chest.Sprite->Rect.h, shut->Rect.h) << "the open chest, its lid up";
    auto& card = *h.Find("GameUI/FinishTip/Card");
    EXPECT_GT(card.transform.LocalPosition.y, 500.0f) << "above the screen";
    EXPECT_TRUE(Saying(fanfare));
    h.Advance(2.4);
    EXPECT_TRUE(Saying(fanfare));
    h.Advance(0.2);
    EXPECT_TRUE(Saying(finish));
    EXPECT_EQ(card.transform.LocalPosition, Vec2{}) << "in its place";
    // Over: animals take no picks any more.
    Animal("Fox").OnTouch();
    Animal("Bear").OnTouch();
    EXPECT_EQ(Count("Choose another animal!"), 0);
    EXPECT_EQ(Count("showingUI"), 4);
    EXPECT_EQ(game->CurrentState(), State::showingUI);
}

TEST_F(GamePlay, TheIdleTipComesAfterTenSecondsOfWaitingOnAnAnimalLeftAndGoesAfterThree) {
    CloseStartTip();
    PlayThrough("Fox");
    h.Advance(9.9);
    auto shown = [&] {
        int n = 0;
        for (const char* name : {"Fox", "Bunny", "Hedgehog", "Bear"}) n += h.Find(std::string("World/") + name + "/SmallTip")->ActiveSelf();
        return n;
    };
    EXPECT_EQ(shown(), 0);
    h.Advance(0.2);
    EXPECT_EQ(shown(), 1);
    EXPECT_FALSE(h.Find("World/Fox/SmallTip")->ActiveSelf()) << "the fox is done";
    EXPECT_TRUE(Voice().IsPlaying());
    h.Advance(3.0);
    EXPECT_EQ(shown(), 0);
}

TEST_F(GamePlay, AnAnimalThatIsDoneLooksDoneAndATouchMakesItHopForJoyAndAsksForAnother) {
    CloseStartTip();
    auto& fox = Animal("Fox");
    auto body = [&](const std::string& name) { return Animal(name).Animation()->gameObject().GetComponent<engine::SpriteRenderer>(); };
    EXPECT_FALSE(fox.DoneMark->ActiveSelf());
    PlayThrough("Fox");
    EXPECT_TRUE(fox.IsDone());
    EXPECT_TRUE(fox.DoneMark->ActiveSelf()) << "its star";
    EXPECT_EQ(body("Fox")->Color, fox.DoneTint);
    EXPECT_EQ(body("Bunny")->Color, engine::Color{}) << "one still to play looks as it did";
    ASSERT_TRUE(Pick("Fox"));
    h.Step();
    EXPECT_EQ(fox.Animation()->CurrentState(), AnimalController::HAPPY);
    EXPECT_TRUE(Saying(repeat));
    EXPECT_EQ(Count("Choose another animal!"), 1);
    EXPECT_EQ(game->CurrentState(), State::Waiting);
    // It hops and lands where it stood, and a live one still starts its turn.
    h.Advance(0.6);
    EXPECT_EQ(fox.Animation()->CurrentState(), "idle");
    ASSERT_TRUE(Pick("Bunny"));
    EXPECT_EQ(Count("showingUI"), 2);
}

// The spoken small tip waits ten seconds; the animals say "pick me" long before.
TEST_F(GamePlay, SoonAfterLetsGoTheAnimalsStillToPlayHopInTurnAndTheDoneOnesDoNot) {
    auto hops = [&](double seconds) {
        std::vector<std::string> order;
        for (double t = 0; t < seconds; t += STEP) {
            for (const auto& animal : game->Animals)
                if (animal->Animation() && animal->Animation()->CurrentState() == AnimalController::HINT &&
                    std::find(order.begin(), order.end(), animal->Name) == order.end())
                    order.push_back(animal->Name);
            h.Step();
        }
        return order;
    };
    CloseStartTip();
    EXPECT_EQ(hops(1.9), std::vector<std::string>{});
    EXPECT_EQ(hops(1.0), (std::vector<std::string>{"Fox", "Bunny", "Hedgehog"})) << "the bear is still hidden";
    for (const char* name : {"Fox", "Bunny", "Hedgehog"}) EXPECT_FALSE(Animal(name).SmallTip->ActiveSelf());
    // Again while the child still waits, once the last hop has landed.
    h.Advance(0.5);
    EXPECT_EQ(hops(4.5), (std::vector<std::string>{"Fox", "Bunny", "Hedgehog"}));
    PlayThrough("Fox");
    EXPECT_EQ(hops(3.0), (std::vector<std::string>{"Bunny", "Hedgehog"}));
}

// A finger that lands on a mat of a panel still sliding in is a tap, however the panel moves on
// under it before it lifts.
TEST_F(GamePlay, AMatTouchedWhileItsPanelStillSlidesInIsTakenAsTheFingerLands) {
    CloseStartTip();
    ASSERT_TRUE(Pick("Fox"));
    ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == State::ChoosingMats; }));
    h.Advance(1.0);
    const std::string mat = RightMats("Fox")[0];
    auto* panel = h.Find("World/Fox/MatCanvas");
    const Vec2 was = panel->WorldPosition();
    engine::Canvas::LayoutAll();
    const Vec2 at = h.Find("World/Fox/MatCanvas/" + mat)->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    ASSERT_TRUE(engine::RectF(0, 0, 1920, 1080).Contains(at));
    engine::EventSystem::PointerDown(engine::EventSystem::MOUSE, at);
    EXPECT_TRUE(h.Logged(mat + " pressed"));
    EXPECT_NE(h.Find("World/Fox/" + mat), nullptr) << "it flies at once";
    h.Advance(0.2);
    EXPECT_GT(Distance(panel->WorldPosition(), was), 0.2f) << "the panel moved on under the finger";
    engine::EventSystem::PointerUp(engine::EventSystem::MOUSE, at);
    h.Step();
    EXPECT_EQ(Count(mat + " pressed"), 1) << "lifting the finger is no second tap";
}
