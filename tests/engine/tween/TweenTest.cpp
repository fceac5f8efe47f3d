/*
 * Runs tweens in stepped time and reads the objects back to see where they got. The fixture builds
 * a parent with a child target; a test then starts a tween on one of them, takes time forward with
 * the harness and checks the transform, the callback's counter and whether the tween is still
 * active. Completion callbacks are registered with a Lifetime and write into the test's locals by
 * reference, so the checks after an Advance see what ran during it. The last test builds its own
 * harness twice instead of using the fixture, because it is about what survives a runtime reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace {

using engine::GameObject;
using engine::Tween;
using engine::Tweens;
using engine::Vec2;

// A step is 0.0125 s, so half a second is 40 whole steps and a one-second tween can be read right
// at its middle.
constexpr double STEP = 1.0 / 80;

// The parent's offset and quarter turn make world and local values differ, so a tween that mixed
// up the two spaces would miss its target here.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.Build("tweens", [this](engine::Scene&) {
            parent = &GameObject::Create("Parent");
            parent->transform.LocalPosition = {10, 0};
            parent->transform.LocalRotation = 90;
            target = &GameObject::Create("Target", parent);
            target->transform.LocalPosition = {1, 0};
        });
    }
    engine::testing::Harness harness{STEP};
    // Declared after the harness, so it is destroyed before it: members go in reverse order.
    engine::Lifetime scope;
    GameObject* parent = nullptr;
    GameObject* target = nullptr;
};

// Puts unlike motions on one 0 to 1 scale, so a single loop can judge moves, turns, scales and
// plain numbers alike.
struct MotionCase {
    std::string Name;
    std::function<Tween(GameObject&)> Start;
    // How far along the motion the object is, 0 at its start and 1 on its target.
    std::function<float(const GameObject&)> Reading;
};

void ExpectVec(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

TEST_F(TweenTest, EachMotionReachesItsTargetAndCallsBackOnce) {
    // Starting state, from SetUp: local (1, 0) under a parent at (10, 0) turned 90 degrees,
    // so the world position is (10, 1) and the world rotation 90.
    const std::vector<MotionCase> cases{
        {"world move", [](GameObject& o) { return Tweens::Move(o, {20, 5}, 1.0f); },
         [](const GameObject& o) { return (o.WorldPosition().x - 10) / 10; }},
        {"local move", [](GameObject& o) { return Tweens::MoveLocal(o, {3, -4}, 1.0f); },
         [](const GameObject& o) { return (o.transform.LocalPosition.x - 1) / 2; }},
        // 90 to 60 in the world, the short way: 30 degrees back.
        {"world rotation", [](GameObject& o) { return Tweens::Rotate(o, 60, 1.0f); },
         [](const GameObject& o) { return (90 - o.WorldRotation()) / 30; }},
        // 0 to 350 locally the short way is 10 degrees back, through -5.
        {"local rotation, shortest", [](GameObject& o) { return Tweens::RotateLocal(o, 350, 1.0f); },
         [](const GameObject& o) {
             // Halfway the angle is -5 and reads 0.5. At the end it may stand as 350 rather than
             // -10, which the first branch reads as arrived.
             const float r = o.transform.LocalRotation;
             return r > 180 ? 1.0f : -r / 10;
         }},
        {"local rotation, full turn", [](GameObject& o) {
             // A full turn must really pass through 180 and end on 360; by the shortest way there
             // would be nothing to turn.
             return Tweens::RotateLocal(o, 360, 1.0f, engine::RotateMode::Full);
         }, [](const GameObject& o) { return o.transform.LocalRotation / 360; }},
        {"scale", [](GameObject& o) { return Tweens::ScaleLocal(o, {3, 3}, 1.0f); },
         [](const GameObject& o) { return (o.transform.LocalScale.x - 1) / 2; }},
        // Any number of the object's, here its depth, from 2 to 6.
        {"value", [](GameObject& o) {
             return Tweens::Value(o, 2, 6, 1.0f, [&o](float v) { o.transform.Depth = v; });
         }, [](const GameObject& o) { return (o.transform.Depth - 2) / 4; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The case before left the object on its own target. After the world rotation, for
        // example, the local angle is 30 degrees off, and the next reading, which counts from 0,
        // would be wrong.
        target->transform = {};
        target->transform.LocalPosition = {1, 0};
        int calls = 0;
        Tween tween = c.Start(*target).SetEase(engine::Ease::Linear).OnComplete(scope, [&] { ++calls; });
        harness.Advance(0.5);
        // The margin of 0.02 is wider than the 0.0125 that one step adds, so being a step early or
        // late still passes; the reading at the end gets no such room.
        EXPECT_NEAR(c.Reading(*target), 0.5f, 0.02f);
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(tween.IsActive());
        harness.Advance(0.5);
        EXPECT_FLOAT_EQ(c.Reading(*target), 1.0f);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(tween.IsActive());
        // Half a second past the end, to show that a finished tween does not call back again.
        harness.Advance(0.5);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, EndsExactlyOnTheTargetWhateverTheEase) {
    for (auto ease : {engine::Ease::OutQuad, engine::Ease::InOutCubic, engine::Ease::OutBack, engine::Ease::OutBounce,
                      engine::Ease::OutElastic}) {
        target->transform.LocalPosition = {1, 0};
        // 0.33 s is 26.4 steps, so the end falls between two steps and the last one overshoots it.
        // The exact comparison below fails if the tween stops at the last eased value instead of
        // the target.
        Tweens::MoveLocal(*target, {7, 9}, 0.33f).SetEase(ease);
        harness.Advance(0.5);
        EXPECT_EQ(target->transform.LocalPosition, (Vec2{7, 9})) << static_cast<int>(ease);
    }
}

TEST_F(TweenTest, EasesShapeTheWayThere) {
    struct EaseCase {
        engine::Ease Ease;
        float AtHalf;
    };
    for (auto [ease, atHalf] : std::vector<EaseCase>{{engine::Ease::Linear, 0.5f},
                                                     {engine::Ease::InQuad, 0.25f},
                                                     {engine::Ease::OutQuad, 0.75f},
                                                     {engine::Ease::InOutQuad, 0.5f}}) {
        // At one half InQuad gives 0.5 * 0.5 = 0.25, and OutQuad mirrors it: 1 - 0.25 = 0.75.
        EXPECT_NEAR(engine::Evaluate(ease, 0.5f), atHalf, 1e-5) << static_cast<int>(ease);
        EXPECT_EQ(engine::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::Evaluate(ease, 1.0f), 1.0f);
    }
}

TEST_F(TweenTest, DiesWithItsTargetWithoutCallingBack) {
    bool called = false;
    Tween tween = Tweens::Move(*target, {50, 50}, 1.0f).OnComplete(scope, [&] { called = true; });
    harness.Advance(0.3);
    GameObject::Destroy(*parent);  // the target goes with its parent
    harness.Advance(1.0);
    EXPECT_FALSE(called);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, AValueTweenHandsNoValueOnOnceItsTargetIsGone) {
    int steps = 0;
    float last = 0;
    Tween tween = Tweens::Value(*target, 0, 1, 1.0f, [&](float v) {
        ++steps;
        last = v;
    });
    harness.Advance(0.3);
    // The count at the moment of destruction is the reference: the second that follows would be
    // enough to finish the tween, yet must add no step.
    const int before = steps;
    EXPECT_GT(before, 0);
    EXPECT_GT(last, 0);
    GameObject::Destroy(*target);
    harness.Advance(1.0);
    EXPECT_EQ(steps, before);
    // Still short of 1, so the tween did not jump to its end value when the target went.
    EXPECT_LT(last, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, FrozenAtTimeScaleZeroUnlessUnscaled) {
    bool scaledDone = false, unscaledDone = false;
    Tweens::MoveLocal(*target, {5, 0}, 1.0f).OnComplete(scope, [&] { scaledDone = true; });
    Tweens::ScaleLocal(*parent, {2, 2}, 1.0f).SetUnscaled().OnComplete(scope, [&] { unscaledDone = true; });
    // One step at normal speed gets both tweens under way, so the freeze is checked on a motion
    // that has already begun.
    harness.Step();
    const Vec2 before = target->transform.LocalPosition;
    engine::Time::SetTimeScale(0);
    // Twice the length of both tweens: the unscaled one has to finish, and the other would too if
    // it still moved.
    harness.Advance(2.0);
    ExpectVec(target->transform.LocalPosition, before);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(unscaledDone);

    engine::Time::SetTimeScale(1);
    harness.Advance(1.0);
    EXPECT_TRUE(scaledDone);
    ExpectVec(target->transform.LocalPosition, {5, 0});
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    int calls = 0;
    Tween moving = Tweens::MoveLocal(*target, {9, 0}, 1.0f).OnComplete(scope, [&] { ++calls; });
    Tween turning = Tweens::RotateLocal(*target, 45, 1.0f).OnComplete(scope, [&] { ++calls; });
    harness.Advance(0.5);
    const Vec2 halfway = target->transform.LocalPosition;
    moving.Kill();
    // Takes effect inside the call: the angle and the callback are checked before time moves
    // again. The killed move adds no call, so the count is 1 and not 2.
    turning.Complete();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(target->transform.LocalRotation, 45.0f);
    harness.Advance(1.0);
    ExpectVec(target->transform.LocalPosition, halfway);
    EXPECT_EQ(calls, 1);

    Tweens::MoveLocal(*target, {0, 0}, 1.0f).OnComplete(scope, [&] { ++calls; });
    Tweens::ScaleLocal(*target, {0, 0}, 1.0f);
    // The count of 2 covers just the pair started above; the two tweens ended earlier are no
    // longer found.
    EXPECT_EQ(Tweens::Kill(*target), 2u);
    harness.Advance(1.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ACallbackCanChainTheNextMove) {
    std::vector<std::string> legs;
    Tweens::MoveLocal(*target, {2, 0}, 0.5f).OnComplete(scope, [&] {
        legs.push_back("out");
        Tweens::MoveLocal(*target, {0, 0}, 0.5f).OnComplete(scope, [&] { legs.push_back("back"); });
    });
    // 0.05 s past the first leg's end: long enough for its callback to start the second leg, far
    // too short for that leg to finish.
    harness.Advance(0.55);
    EXPECT_EQ(legs, std::vector<std::string>{"out"});
    harness.Advance(0.55);
    EXPECT_EQ(legs, (std::vector<std::string>{"out", "back"}));
    ExpectVec(target->transform.LocalPosition, {0, 0});
}

TEST(Tweens, StillStepAfterTheRuntimeIsReset) {
    // The first run alone would pass even if tweens were hooked into the runtime only once per
    // process; the second shows that they are hooked in again after a reset.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine::testing::Harness harness(STEP);  // each harness resets the runtime, hooks and all
        GameObject* mat = nullptr;
        harness.Build("run", [&](engine::Scene&) { mat = &GameObject::Create("Mat"); });
        bool done = false;
        engine::Lifetime scope;
        Tweens::MoveLocal(*mat, {4, 4}, 0.5f).OnComplete(scope, [&] { done = true; });
        harness.Advance(0.6);
        EXPECT_TRUE(done);
        ExpectVec(mat->transform.LocalPosition, {4, 4});
    }
}

}  // namespace
