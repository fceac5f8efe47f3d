/*
 * Checks that the main loop sleeps when nothing moves instead of running at the target frame rate.
 * A component counts its Updates while a task waits for a timer, a background job or a sound, and
 * the task then quits the loop, which makes Run return. Few frames show that the loop slept, and
 * the time taken shows that the awaited end woke it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/task/Background.h"
#include "engine/task/Behaviour.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Counts the frames the loop runs and ends it after half a second of real time.
class Watch : public Behaviour {
public:
    int Frames = 0;

protected:
    // Begun in Start, so the half second is counted from the loop's first frame and not from the
    // building of the scene.
    void Start() override { StartTask(EndLater()); }
    void Update() override { ++Frames; }

private:
    Task<> EndLater() {
        co_await RealSeconds(0.5);
        Runtime::Quit(0);
    }
};

struct LoopTest : ::testing::Test {
    engine::testing::Harness h;
    Watch* watch = nullptr;
    void SetUp() override {
        h.Build("s", [this](Scene&) { watch = &GameObject::Create("Watch").AddComponent<Watch>(); });
        Time::SetTargetFrameRate(80);
    }
};

TEST_F(LoopTest, WithNothingMovingTheLoopSleepsUntilItsTimer) {
    EXPECT_EQ(Runtime::Run(), 0);
    EXPECT_LE(watch->Frames, 5) << "80 frames a second would be 40";
}

enum class Awaited { Job, Sound };

// Waits for a worker's job or for a sound (without a device, on the sound's clock), then ends
// the loop.
class Waiter : public Behaviour {
public:
    Awaited What = Awaited::Job;
    int Frames = 0;

protected:
    void Start() override { StartTask(WaitThenQuit()); }
    void Update() override { ++Frames; }

private:
    Task<> WaitThenQuit() {
        if (What == Awaited::Job) {
            auto job = InBackground([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return 0;
            });
            co_await job;
        } else {
            auto& sound = gameObject().AddComponent<AudioSource>();
            // 1600 samples on one channel at 8000 a second last as long as the job's sleep, so
            // both cases share one set of limits.
            sound.Clip = std::make_shared<AudioClip>(8000, 1, std::vector<std::int16_t>(1600));  // 0.2 s
            sound.Play();
            co_await sound.Finished();
        }
        Runtime::Quit(0);
    }
};

TEST(LoopWaits, ATaskWaitingForAJobOrASoundLetsTheLoopSleepAndGoesOnWhenItEnds) {
    ASSERT_FALSE(Audio::Init(true));
    for (auto what : {Awaited::Job, Awaited::Sound}) {
        SCOPED_TRACE(what == Awaited::Job ? "job" : "sound");
        engine::testing::Harness h;
        Waiter* waiter = nullptr;
        h.Build("s", [&](Scene&) {
            waiter = &GameObject::Create("Waiter").AddComponent<Waiter>();
            // Still in time although the component is already added: the choice is read by the
            // task that Start begins, and Start waits for the first frame.
            waiter->What = what;
        });
        Time::SetTargetFrameRate(80);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Runtime::Run(), 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LE(waiter->Frames, 5) << "80 frames a second would be 16";
        // Leaves 0.01 s of slack under the 0.2 s wait.
        EXPECT_GE(seconds, 0.19);
        // The loop looks round once a second anyway; the end itself must be what woke it.
        EXPECT_LT(seconds, 0.8);
    }
}

}  // namespace
