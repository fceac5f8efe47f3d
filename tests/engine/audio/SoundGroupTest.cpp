/*
 * Checks that sounds can be paused, resumed and given a volume by group. The fixture starts the
 * audio without a device and builds a scene of four sources; its tests start silent clips on them,
 * move time with the harness and compare playback positions and the playing and paused flags with
 * what the elapsed time predicts. Group pauses and volumes are reached through static calls on
 * Audio rather than through a source, so a test that goes through several cases has to lift its
 * group pause between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::SoundGroup;

// Also the tolerance when positions are compared. The waits below are whole multiples of it: 0.5 s
// is 40 steps of 0.0125 s and 0.55 s is 44.
constexpr double STEP = 1.0 / 80;

// The samples are value-initialised to zero, as the length is what matters here: 3.0 s at 8000
// samples a second makes 24000 of them.
std::shared_ptr<AudioClip> Silence(double seconds, int rate = 8000) {
    return std::make_shared<AudioClip>(rate, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate)));
}

// The menu's music, a spoken tip, a tip read out as a one-shot and a button's click, each on a
// source of its own; no device, as in a headless run.
class SoundGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // False is the expected answer here, and a failed assertion in SetUp keeps the test body
        // from running with null sources.
        ASSERT_FALSE(Audio::Init(true));
        harness.Build("sound", [this](engine::Scene&) {
            music = &Source("Music", SoundGroup::Music);
            tip = &Source("Tip", SoundGroup::Voice);
            spoken = &Source("Spoken", SoundGroup::Voice);
            click = &GameObject::Create("Click").AddComponent<AudioSource>();  // effects unless told
        });
    }
    static AudioSource& Source(const std::string& name, SoundGroup group) {
        auto& source = GameObject::Create(name).AddComponent<AudioSource>();
        source.Group = group;
        return source;
    }

    engine::testing::Harness harness{STEP};
    // Borrowed pointers, set by the build callback in SetUp; the fixture does not delete them.
    AudioSource* music = nullptr;
    AudioSource* tip = nullptr;
    AudioSource* spoken = nullptr;
    AudioSource* click = nullptr;
};

TEST_F(SoundGroupTest, PausingAGroupHoldsItsMainClipsAndOneShotsAndNothingElse) {
    EXPECT_EQ(click->Group, SoundGroup::Effects);
    for (auto* source : {music, tip, click}) {
        source->Clip = Silence(3.0);
        source->Play();
    }
    spoken->PlayOneShot(Silence(3.0));
    harness.Advance(0.5);

    Audio::PauseGroup(SoundGroup::Voice);
    EXPECT_TRUE(Audio::GroupPaused(SoundGroup::Voice));
    for (auto* held : {tip, spoken}) {
        EXPECT_FALSE(held->IsPlaying()) << held->gameObject().Name();
        EXPECT_TRUE(held->IsPaused()) << held->gameObject().Name();
    }
    // The music runs on to 0.5 + 1.0 = 1.5 s while the tip has to stay at 0.5 s.
    harness.Advance(1.0);
    EXPECT_NEAR(tip->Time(), 0.5, STEP);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(click->IsPlaying());
    EXPECT_NEAR(music->Time(), 1.5, STEP);

    Audio::ResumeGroup(SoundGroup::Voice);
    EXPECT_TRUE(tip->IsPlaying());
    EXPECT_TRUE(spoken->IsPlaying());
    // The tip goes on from where it was held: 0.5 + 2.0 = 2.5 s of its 3 s.
    harness.Advance(2.0);
    EXPECT_NEAR(tip->Time(), 2.5, STEP);
    EXPECT_FALSE(music->IsPlaying());  // 3.5 s have passed for it
    // The one-shot, held for the same second, has 0.5 s left.
    EXPECT_TRUE(spoken->IsPlaying());
    // This brings the one-shot to 0.5 + 2.0 + 0.55 = 3.05 s, four steps past its end.
    harness.Advance(0.55);
    EXPECT_FALSE(spoken->IsPlaying());
}

TEST_F(SoundGroupTest, ASoundStartedWhileItsGroupIsPausedWaitsForTheGroup) {
    Audio::PauseGroup(SoundGroup::Voice);
    tip->Clip = Silence(1.0);
    tip->Play();
    spoken->PlayOneShot(Silence(1.0));
    for (auto* held : {tip, spoken}) {
        EXPECT_FALSE(held->IsPlaying()) << held->gameObject().Name();
        EXPECT_TRUE(held->IsPaused()) << held->gameObject().Name();
    }
    harness.Advance(2.0);
    // Compared exactly, without the tolerance: a clip that never started must not have moved by
    // even one step.
    EXPECT_EQ(tip->Time(), 0.0f);
    EXPECT_TRUE(spoken->IsPaused());

    // The whole clip is still to come.
    Audio::ResumeGroup(SoundGroup::Voice);
    harness.Advance(0.9);
    EXPECT_TRUE(tip->IsPlaying());
    EXPECT_TRUE(spoken->IsPlaying());
    EXPECT_NEAR(tip->Time(), 0.9, STEP);
    // 0.9 + 0.15 = 1.05 s, just past the clip's end.
    harness.Advance(0.15);
    EXPECT_FALSE(tip->IsPlaying());
    EXPECT_FALSE(spoken->IsPlaying());
}

enum class Act { SourcePause, SourceResume, GroupPause, GroupResume };

// What to do and whether the tip must be playing right after it, which also decides if the
// following wait counts as played time.
struct Move {
    Act Do;
    bool PlayingAfter;
};

struct PauseCase {
    std::string Name;
    std::vector<Move> Moves;
};

// Either reason alone keeps the source still, and only the one that paused lifts its pause.
TEST_F(SoundGroupTest, ASourcesOwnPauseAndItsGroupsPauseAreKeptApart) {
    const std::vector<PauseCase> cases{
        {"paused by itself before the group",
         {{Act::SourcePause, false}, {Act::GroupPause, false}, {Act::GroupResume, false}, {Act::SourceResume, true}}},
        {"resumed by itself inside the group's pause",
         {{Act::GroupPause, false}, {Act::SourceResume, false}, {Act::GroupResume, true}}},
        {"paused by itself inside the group's pause",
         {{Act::GroupPause, false}, {Act::SourcePause, false}, {Act::GroupResume, false}, {Act::SourceResume, true}}},
        {"group lifted before the source",
         {{Act::GroupPause, false}, {Act::SourcePause, false}, {Act::SourceResume, false}, {Act::GroupResume, true}}},
    };
    constexpr double WAIT = 0.25;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Longer than the four waits of 0.25 s a case can have, so a tip that is not playing is
        // held and has not run out.
        tip->Clip = Silence(10.0);
        tip->Play();
        double played = 0;
        for (const auto& move : c.Moves) {
            switch (move.Do) {
                case Act::SourcePause: tip->Pause(); break;
                case Act::SourceResume: tip->UnPause(); break;
                case Act::GroupPause: Audio::PauseGroup(SoundGroup::Voice); break;
                case Act::GroupResume: Audio::ResumeGroup(SoundGroup::Voice); break;
            }
            EXPECT_EQ(tip->IsPlaying(), move.PlayingAfter) << "after move " << static_cast<int>(move.Do);
            EXPECT_EQ(tip->IsPaused(), !move.PlayingAfter) << "after move " << static_cast<int>(move.Do);
            harness.Advance(WAIT);
            // In each of the cases just the last move sets the tip playing, so the expected
            // position is 0.25 s.
            if (move.PlayingAfter) played += WAIT;
        }
        EXPECT_NEAR(tip->Time(), played, STEP);
        // Clears both kinds of pause, so that the next case does not start with one left over.
        tip->Stop();
        Audio::ResumeGroup(SoundGroup::Voice);
    }
}

TEST_F(SoundGroupTest, ASourceMovedIntoAPausedGroupPausesWithIt) {
    Audio::PauseGroup(SoundGroup::Music);
    // Still in the effects group here, so the paused music group does not hold it yet.
    click->Clip = Silence(3.0);
    click->Play();
    harness.Advance(0.5);
    click->Group = SoundGroup::Music;
    harness.Step();
    EXPECT_TRUE(click->IsPaused());
    harness.Advance(1.0);
    click->Group = SoundGroup::Effects;
    harness.Step();
    EXPECT_TRUE(click->IsPlaying());
    // Two steps of tolerance, one for each change of group, since the clip may move during the
    // step that follows a change.
    EXPECT_NEAR(click->Time(), 0.5, 2 * STEP);
}

// Values outside 0 to 1 are expected to be clamped, and the voice group, never set here, has to
// stay at 1.
TEST(SoundGroups, KeepTheirVolumesWithinRangeAndApart) {
    const std::vector<std::pair<float, float>> cases{{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}};
    for (auto [set, read] : cases) {
        Audio::SetGroupVolume(SoundGroup::Music, set);
        EXPECT_EQ(Audio::GroupVolume(SoundGroup::Music), read) << set;
        EXPECT_EQ(Audio::GroupVolume(SoundGroup::Voice), 1.0f);
    }
    Audio::ResetGroups();
    EXPECT_EQ(Audio::GroupVolume(SoundGroup::Music), 1.0f);
}

}  // namespace
