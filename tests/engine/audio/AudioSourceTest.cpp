/*
 * Checks how an AudioSource keeps time when no device plays it: the position moves with the
 * harness's frames, and clips of silence stand in for sound. The fixture turns the device off,
 * then puts one source in a scene for each test to play, pause or stop. The last test lets a task
 * wait for the sound and checks when the task scheduler next wants to wake.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/task/Behaviour.h"
#include "engine/task/Task.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

// Positions are compared to within a frame or two of this length, since a sound's progress is seen
// only at frames.
constexpr double STEP = 1.0 / 80;

// Only the length counts: 0.6 s at 8000 samples a second is 4800 zeros in one channel.
std::shared_ptr<AudioClip> Silence(double seconds, int rate = 8000) {
    return std::make_shared<AudioClip>(rate, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate)));
}

// No device is opened in tests: this is the silent path a headless run takes.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Init returns false when there is no device, which is the result wanted here.
        ASSERT_FALSE(engine::Audio::Init(true));
        harness.Build("sound", [this](engine::Scene&) {
            auto& object = GameObject::Create("Voice");
            source = &object.AddComponent<AudioSource>();
        });
    }
    engine::testing::Harness harness{STEP};
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthWithoutADevice) {
    source->Clip = Silence(1.0);
    source->Play();
    harness.Advance(0.5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5, STEP);
    // At 0.95 s the clip still plays; the next 0.1 s takes it to 1.05 s, past its end, and the
    // position returns to zero.
    harness.Advance(0.45);
    EXPECT_TRUE(source->IsPlaying());
    harness.Advance(0.1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, PausedTimeDoesNotCountAndGameTimeScaleDoesNot) {
    source->Clip = Silence(1.0);
    source->Play();
    harness.Advance(0.4);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    harness.Advance(3.0);
    EXPECT_NEAR(source->Time(), 0.4, STEP);

    // Sound runs on real time: a paused game does not hold a playing voice.
    engine::Time::SetTimeScale(0);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    // The three paused seconds are left out: 0.4 + 0.5 = 0.9 s. Another 0.15 s ends the clip, with
    // the game's time scale still at 0.
    harness.Advance(0.5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.9, 2 * STEP);
    harness.Advance(0.15);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingWrapsAroundUntilStopped) {
    source->Clip = Silence(0.5);
    source->Loop = true;
    source->Play();
    // Two full rounds of 0.5 s and 0.2 s of the third.
    harness.Advance(1.2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.2, 2 * STEP);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheMainClipAndFollowPauseAndStop) {
    source->PlayOneShot(Silence(0.6), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    harness.Advance(0.3);
    source->Pause();
    harness.Advance(1.0);
    EXPECT_FALSE(source->IsPlaying());
    source->Resume();
    harness.Advance(0.2);
    EXPECT_TRUE(source->IsPlaying());  // 0.5 of 0.6 played
    // That makes 0.65 s of playing time, past the 0.6 s of the sound; the paused second is not
    // counted.
    harness.Advance(0.15);
    EXPECT_FALSE(source->IsPlaying());

    source->Clip = Silence(2.0);
    source->Play();
    source->PlayOneShot(Silence(2.0));
    // One Stop must end both the main clip and the one-shot, as either alone would keep IsPlaying
    // true.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, FallsSilentWhenItsObjectIsHidden) {
    source->Clip = Silence(2.0);
    source->Play();
    harness.Step();
    // No frame runs before the check, so hiding the object has to silence the source at once.
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // an inactive source does not start
    EXPECT_FALSE(source->IsPlaying());

    source->gameObject().SetActive(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

TEST(AudioListener, KeepsItsVolumeWithinRange) {
    // Pairs of the volume set and the volume read back: values are clamped to 0 and 1. The last
    // pair leaves the shared volume at full.
    const std::vector<std::pair<float, float>> cases{{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}};
    for (auto [set, read] : cases) {
        engine::AudioListener::SetVolume(set);
        EXPECT_EQ(engine::AudioListener::Volume(), read) << set;
    }
}

}  // namespace

namespace {

// An empty behaviour, needed only as an owner on which a task can be started.
class Speaker : public engine::Behaviour {};

// The flag is held by reference across the wait, so it must outlive the task; the clip is taken by
// value and lives in the coroutine's frame.
engine::Task<> SayThenNote(AudioSource* voice, std::shared_ptr<AudioClip> tip, bool& finished) {
    voice->PlayOneShot(std::move(tip));
    co_await voice->Finished();
    finished = true;
}

}  // namespace

TEST_F(AudioSourceTest, ATaskWaitingForTheSoundLetsTheLoopSleepUntilItEndsAndAPauseDoesNotEndIt) {
    using engine::Tasks;
    auto& speaker = source->gameObject().AddComponent<Speaker>();
    bool finished = false;
    speaker.StartTask(SayThenNote(source, Silence(1.0), finished));
    EXPECT_NEAR(Tasks::SecondsToNextWake(), 1.0, 1e-6) << "no frame is needed before the sound's end";
    // Playing time adds up to 0.5, then 0.9 after the pause, then 1.1 s, so the task may finish
    // only in the last stretch.
    harness.Advance(0.5);
    source->Pause();
    EXPECT_GT(Tasks::SecondsToNextWake(), 3600) << "a paused sound has no end to look at";
    harness.Advance(2.0);
    EXPECT_FALSE(finished) << "paused, not finished";
    source->UnPause();
    EXPECT_NEAR(Tasks::SecondsToNextWake(), 0.5, STEP);
    harness.Advance(0.4);
    EXPECT_FALSE(finished);
    harness.Advance(0.2);
    EXPECT_TRUE(finished);

    // A loop ends only when it is stopped; a stop between frames asks for the next frame.
    source->Clip = Silence(0.5);
    source->Loop = true;
    source->Play();
    finished = false;
    // No one-shot is given here, so the looping main clip is what the task waits for.
    speaker.StartTask(SayThenNote(source, nullptr, finished));
    // The clip's end is passed at 0.5 and 1.0 s, yet neither may finish the task or set a timer.
    harness.Advance(1.2);
    EXPECT_GT(Tasks::SecondsToNextWake(), 3600);
    source->Stop();
    // The stop only makes the next frame due at once; the task itself resumes when that frame
    // runs.
    EXPECT_EQ(Tasks::SecondsToNextWake(), 0);
    harness.Step();
    EXPECT_TRUE(finished);
}
