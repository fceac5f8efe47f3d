/*
 * Drives an Animator frame by frame on a fixed clock and checks its states, its triggers and the
 * pose it writes to the object's transform. The fixture builds one animated body with four states
 * and runs a first frame, so each test begins in idle; a trigger set by a test acts when frames
 * are next run. The last two tests sample clips directly, without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::GameObject;
using engine::Keyframe;
using engine::Pose;
using engine::Vec2;

// A frame lasts 0.0125 s, so half a second is 40 frames.
constexpr double STEP = 1.0 / 80;

// Up by 2 over one second, straight.
AnimationClip Rise() {
    return AnimationClip("rise", {Keyframe{0, {}, engine::Ease::Linear},
                                  Keyframe{1, Pose{{0, 2}, 0, {1, 1}}, engine::Ease::Linear}});
}

// Half a second out to 90 degrees and twice the size, and half a second back.
AnimationClip Spin() {
    // The outer keys hold the rest pose, so the loop has no jump where it starts again.
    return AnimationClip("spin", {Keyframe{0, {}, engine::Ease::Linear},
                                  Keyframe{0.5f, Pose{{}, 90, {2, 2}}, engine::Ease::Linear},
                                  Keyframe{1, {}, engine::Ease::Linear}});
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.Build("zoo", [this](engine::Scene&) {
            auto& animal = GameObject::Create("Bear");
            body = &GameObject::Create("Body", &animal);
            // A rest position away from the origin shows whether a clip's offset is added to it or
            // overwrites it.
            body->transform.LocalPosition = {3, 1};
            animator = &body->AddComponent<Animator>();
            animator->AddState("idle", AnimationClip{}, true);
            animator->AddState("rise", Rise());                 // once, then idle
            animator->AddState("exercise", Spin(), true);        // until stopped
            animator->AddState("wave", Spin(), false, "rise");   // then rises before idling
            animator->AddTransition("rise", "rise");
            animator->AddTransition("jump", "exercise");
            animator->AddTransition("animal_stop", "idle");
            animator->AddTransition("wave", "wave", "idle");     // only from idle
            // Subscribed while the scene is built, before the first frame, so that the entry into
            // the initial idle is recorded too.
            animator->StateEntered.Add(scope, [this](const std::string& s) { entered.push_back(s); });
        });
        harness.Step();
    }
    engine::testing::Harness harness{STEP};
    engine::Lifetime scope;
    GameObject* body = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, ATriggerPlaysItsClipFromTheRestPoseAndReturnsToIdle) {
    animator->SetTrigger("rise");
    // Half of the rise of 2 adds 1 to the resting y of 1. The body climbs 0.025 a frame, so the
    // tolerance of 0.05 is two frames.
    harness.Advance(0.5);
    EXPECT_EQ(animator->CurrentState(), "rise");
    EXPECT_NEAR(body->transform.LocalPosition.y, 1 + 1.0f, 0.05f);
    EXPECT_EQ(body->transform.LocalPosition.x, 3.0f);
    EXPECT_FALSE(animator->IsTriggerSet("rise"));  // taken by the transition

    // At 1.1 s the one-second clip is over, and the rest position must be back exactly, with no
    // remainder of the offset.
    harness.Advance(0.6);
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_EQ(body->transform.LocalPosition, (Vec2{3, 1}));
    EXPECT_EQ(entered, (std::vector<std::string>{"idle", "rise", "idle"}));  // idle first, on enabling
}

TEST_F(AnimatorTest, ALoopingExerciseRunsUntilTheStopTrigger) {
    animator->SetTrigger("jump");
    // The last quarter second is half of the way out: 45 of 90 degrees, and a scale of 1.5 between
    // 1 and 2. A frame turns the body by 2.25 degrees, more than the 2 allowed.
    harness.Advance(3.25);  // three turns and a quarter
    EXPECT_EQ(animator->CurrentState(), "exercise");
    EXPECT_NEAR(body->transform.LocalRotation, 45.0f, 2.0f);
    EXPECT_NEAR(body->transform.LocalScale.x, 1.5f, 0.03f);

    // The jump transition names no source state, so a jump still pending would start the exercise
    // again from idle.
    animator->ResetTrigger("jump");
    animator->SetTrigger("animal_stop");
    harness.Step();
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_EQ(body->transform.LocalRotation, 0.0f);
    EXPECT_EQ(body->transform.LocalScale, (Vec2{1, 1}));
}

TEST_F(AnimatorTest, AResetTriggerNeverFires) {
    animator->SetTrigger("rise");
    // Both calls come before any frame runs, so the animator has had no chance to take the
    // trigger.
    animator->ResetTrigger("rise");
    harness.Advance(0.5);
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_EQ(body->transform.LocalPosition, (Vec2{3, 1}));
}

TEST_F(AnimatorTest, ATriggerWaitsForAStateThatTakesIt) {
    animator->SetTrigger("jump");
    harness.Step();
    animator->SetTrigger("wave");  // only taken from idle
    harness.Advance(0.5);
    EXPECT_EQ(animator->CurrentState(), "exercise");
    EXPECT_TRUE(animator->IsTriggerSet("wave"));

    animator->SetTrigger("animal_stop");
    harness.Step(2);  // idle, then straight on to the waiting wave
    EXPECT_EQ(animator->CurrentState(), "wave");
    // The wave lasts one second, so this ends about 0.1 s into the rise, well before that falls
    // back to idle.
    harness.Advance(1.1);
    EXPECT_EQ(animator->CurrentState(), "rise");  // the wave's follow-up
}

TEST_F(AnimatorTest, APausedGameFreezesTheAnimalUnlessUnscaled) {
    animator->SetTrigger("rise");
    harness.Advance(0.25);
    const float y = body->transform.LocalPosition.y;
    engine::Time::SetTimeScale(0);
    harness.Advance(1.0);
    EXPECT_EQ(body->transform.LocalPosition.y, y);

    // A quarter of the clip has played; one more unscaled second makes 1.25 s, past its end,
    // although the time scale is still 0.
    animator->UnscaledTime = true;
    harness.Advance(1.0);
    EXPECT_EQ(animator->CurrentState(), "idle");
}

TEST_F(AnimatorTest, HidingTheAnimalPutsItBackAtRestAndInIdle) {
    animator->SetTrigger("jump");
    harness.Advance(0.3);
    // The parent is hidden, not the body, and no frame runs before the check: the pose has to be
    // restored during the deactivation itself.
    body->Parent()->SetActive(false);
    EXPECT_EQ(body->transform.LocalScale, (Vec2{1, 1}));
    body->Parent()->SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "idle");
}

TEST(AnimationClip, StockMotionsStartAndEndAtRestAndMoveBetween) {
    const std::vector<AnimationClip> clips{AnimationClip::Jump(), AnimationClip::Squat(), AnimationClip::Stretch(),
                                           AnimationClip::ShakeHead(), AnimationClip::Breathe()};
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.Name);
        // With a length of zero the start and the end would be the same sample, and no motion
        // could be found between them.
        ASSERT_GT(clip.Length(), 0.0f);
        for (float t : {0.0f, clip.Length()}) {
            const Pose p = clip.Sample(t);
            EXPECT_EQ(p.Offset, (Vec2{}));
            EXPECT_EQ(p.Rotation, 0.0f);
            EXPECT_EQ(p.Scale, (Vec2{1, 1}));
        }
        bool moved = false;
        // Nineteen samples at steps of 5% of the length; one that differs clearly from rest in
        // offset, rotation or scale is enough.
        for (int i = 1; i < 20; ++i) {
            const Pose p = clip.Sample(clip.Length() * i / 20);
            moved |= p.Offset.Length() > 0.01f || std::abs(p.Rotation) > 1 || std::abs(p.Scale.x - 1) > 0.01f ||
                     std::abs(p.Scale.y - 1) > 0.01f;
        }
        EXPECT_TRUE(moved);
    }
}

// The two segments tell the curves apart: at 0.5 the earlier key's linear curve would give 2
// instead of 1, and at 1.5 the earlier key's InQuad would give 5 instead of 6. Times outside the
// keys hold the nearest end pose.
TEST(AnimationClip, InterpolatesAlongTheLaterKeysCurve) {
    const AnimationClip clip("ease", {Keyframe{0, {}, engine::Ease::Linear},
                                      Keyframe{1, Pose{{4, 0}, 0, {1, 1}}, engine::Ease::InQuad},
                                      Keyframe{2, Pose{{8, 0}, 0, {1, 1}}, engine::Ease::Linear}});
    EXPECT_NEAR(clip.Sample(0.5f).Offset.x, 1.0f, 1e-5);  // 4 × 0.5²
    EXPECT_NEAR(clip.Sample(1.5f).Offset.x, 6.0f, 1e-5);
    EXPECT_EQ(clip.Sample(-1).Offset.x, 0.0f);
    EXPECT_EQ(clip.Sample(5).Offset.x, 8.0f);
}

}  // namespace
