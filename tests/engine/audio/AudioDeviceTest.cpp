#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Wake.h"
#include "engine/task/Behaviour.h"
#include "engine/task/Task.h"
#include "engine/testing/Harness.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/audio/MediaFiles.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

// SDL's "disk" driver is a real device that writes what it mixes to a file at the pace of a
// sound card, so what the app would have played can be read back.
class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder / "out.raw").c_str(), 1);
        if (!engine::Audio::Init(false)) GTEST_SKIP() << "this SDL has no disk audio driver";
        harness.Build("device", [this](engine::Scene&) {
            auto& object = GameObject::Create("Voice");
            source = &object.AddComponent<AudioSource>();
            player = &object.AddComponent<engine::VideoPlayer>();
        });
    }
    void TearDown() override { engine::Audio::Shutdown(); }

    // What the device played: 16-bit stereo samples.
    std::vector<std::int16_t> Played() {
        engine::Audio::Shutdown();  // closing the device flushes the file
        const auto bytes = media_files::ReadBytes(folder / "out.raw");
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<std::uint8_t*>(samples.data()));
        return samples;
    }
    static int Peak(const std::vector<std::int16_t>& samples) {
        int peak = 0;
        for (auto s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }

    media_files::Folder folder;
    engine::testing::Harness harness;
    engine::Lifetime scope;
    AudioSource* source = nullptr;
    engine::VideoPlayer* player = nullptr;
};

TEST_F(AudioDeviceTest, PlaysAClipAtItsVolumeThroughTheDevice) {
    EXPECT_EQ(engine::Audio::DeviceFrequency(), 48000);
    ASSERT_TRUE(media_files::MakeTone(folder / "tone.ogg", 0.3, 44100, 1));
    std::string error;
    auto clip = AudioClip::LoadFile(folder / "tone.ogg", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Frequency(), 48000);  // decoded straight into the device's format
    EXPECT_EQ(clip->Channels(), 2);
    const int clipPeak = Peak(clip->Samples());

    source->Clip = clip;
    source->Volume = 0.5f;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_TRUE(harness.StepUntil([&] { return !source->IsPlaying(); }, 10));
    const int played = Peak(Played());
    EXPECT_NEAR(played, clipPeak / 2, clipPeak / 10);
}

TEST_F(AudioDeviceTest, AGroupsVolumeMultipliesTheSourcesOnTheDevice) {
    ASSERT_TRUE(media_files::MakeTone(folder / "tone.ogg", 0.3, 48000, 2));
    std::string error;
    auto clip = AudioClip::LoadFile(folder / "tone.ogg", error);
    ASSERT_TRUE(clip) << error;
    const int clipPeak = Peak(clip->Samples());

    engine::Audio::SetGroupVolume(engine::SoundGroup::Voice, 0.5f);
    source->Group = engine::SoundGroup::Voice;
    source->Volume = 0.5f;
    source->Clip = clip;
    source->Play();
    ASSERT_TRUE(harness.StepUntil([&] { return !source->IsPlaying(); }, 10));
    EXPECT_NEAR(Peak(Played()), clipPeak / 4, clipPeak / 10);
}

// A sound that starts inside its group's pause goes to the device when the group resumes, and
// then plays whole.
TEST_F(AudioDeviceTest, ASoundHeldFromItsStartReachesTheDeviceOnResume) {
    ASSERT_TRUE(media_files::MakeTone(folder / "tone.ogg", 0.3, 48000, 2));
    std::string error;
    auto clip = AudioClip::LoadFile(folder / "tone.ogg", error);
    ASSERT_TRUE(clip) << error;
    const int clipPeak = Peak(clip->Samples());
    auto loud = [&](const std::vector<std::int16_t>& samples) {
        return std::count_if(samples.begin(), samples.end(), [&](std::int16_t s) { return std::abs(s) > clipPeak / 2; });
    };

    engine::Audio::PauseGroup(engine::SoundGroup::Music);
    source->Group = engine::SoundGroup::Music;
    source->Clip = clip;
    source->Play();
    harness.Step(10);
    EXPECT_TRUE(source->IsPaused());
    engine::Audio::ResumeGroup(engine::SoundGroup::Music);
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_TRUE(harness.StepUntil([&] { return !source->IsPlaying(); }, 10));
    const auto played = Played();
    EXPECT_NEAR(Peak(played), clipPeak, clipPeak / 10);
    // As many loud samples as the clip holds: it sounded once, whole.
    const auto expected = loud(clip->Samples());
    EXPECT_NEAR(loud(played), expected, expected / 20);
}

class Listener : public engine::Behaviour {
public:
    bool Heard = false;
    engine::Task<> WaitFor(AudioSource& source) {
        co_await source.Finished();
        Heard = true;
    }
};

// On the device the sound's end is the device's to tell: the loop sleeps without a timer, and
// the mixer's thread wakes it when the channel ends.
TEST_F(AudioDeviceTest, TheEndOfASoundOnTheDeviceWakesTheLoop) {
    auto& listener = source->gameObject().AddComponent<Listener>();
    source->Clip = std::make_shared<AudioClip>(48000, 2, std::vector<std::int16_t>(48000 * 2 / 5));  // 0.2 s
    source->Play();
    listener.StartTask(listener.WaitFor(*source));
    harness.Step();
    EXPECT_GT(engine::Tasks::SecondsToNextWake(), 3600);
    engine::Wake::Sleep(0);  // what earlier frames left
    ASSERT_TRUE(engine::Wake::Sleep(10)) << "the channel's end woke the loop";
    harness.Step();
    EXPECT_TRUE(listener.Heard);
}

TEST_F(AudioDeviceTest, AVideosSoundTrackReachesTheDevice) {
    ASSERT_TRUE(media_files::MakeClockVideo(folder / "clock.mp4", 1.0));
    int ends = 0;
    player->EndReached.Add(scope, [&](engine::VideoPlayer&) { ++ends; });
    player->SetFile(folder / "clock.mp4");
    player->Play();
    ASSERT_TRUE(harness.StepUntil([&] { return ends > 0; }, 20));
    const auto samples = Played();
    // The tone of the track (an eighth of full scale, less for the encoding), not silence.
    EXPECT_GT(Peak(samples), 2000);
}

}  // namespace

namespace {

// Streams opened and closed over and over while the device mixes and a worker pushes: the
// device's thread must never see a stream being set up, or one that is gone.
TEST_F(AudioDeviceTest, StreamsOpenAndCloseWhileTheDeviceMixes) {
    std::vector<std::int16_t> tone(2 * 2048, 1000);
    for (int round = 0; round < 40; ++round) {
        auto stream = engine::AudioStream::Open();
        ASSERT_NE(stream, nullptr);
        stream->SetClock(0, true);
        std::thread pusher([&] {
            for (int i = 0; i < 20; ++i) stream->Push(tone.data(), 2048 / stream->Channels(), i * 0.01);
        });
        SDL_Delay(5);
        pusher.join();
        stream->Close();
    }
}

}  // namespace
