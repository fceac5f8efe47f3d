#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/audio/MediaFiles.h"

namespace {

using engine::GameObject;
using engine::VideoClip;
using engine::VideoPlayer;

constexpr double LENGTH = 2.0;
constexpr double PICTURES = LENGTH * 25;

class VideoClipTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(media_files::MakeClockVideo(folder / "clock.mp4", LENGTH)); }

    VideoPlayer& Player(engine::testing::Harness& harness) {
        VideoPlayer* player = nullptr;
        harness.Build("video", [&](engine::Scene&) { player = &GameObject::Create("Screen").AddComponent<VideoPlayer>(); });
        return *player;
    }

    media_files::Folder folder;
};

TEST_F(VideoClipTest, TheLengthAndSizeAreKnownBeforeThePlayerPrepares) {
    auto clip = std::make_shared<VideoClip>(folder / "clock.mp4");
    EXPECT_NEAR(clip->Length(), LENGTH, 0.05);
    EXPECT_EQ(clip->Width(), 64);
    EXPECT_EQ(clip->Height(), 48);
    EXPECT_DOUBLE_EQ(clip->FrameRate(), 25);
    EXPECT_EQ(clip->Error(), "");

    engine::testing::Harness harness;
    auto& player = Player(harness);
    player.SetClip(clip);
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_DOUBLE_EQ(player.Length(), clip->Length());
    // A seek before playing is kept within the clip.
    player.Seek(LENGTH + 5);
    EXPECT_DOUBLE_EQ(player.Time(), clip->Length());
}

TEST_F(VideoClipTest, AFileThatIsNotAVideoHasNoLengthAndSaysWhy) {
    engine::testing::Harness harness;
    std::ofstream(folder / "notes.mp4") << "not a video";
    for (const char* name : {"notes.mp4", "missing.mp4"}) {
        VideoClip clip(folder / name);
        EXPECT_EQ(clip.Length(), 0.0) << name;
        EXPECT_NE(clip.Error(), "") << name;
    }
    EXPECT_EQ(harness.Errors().size(), 2u);
}

// At the app's frame rate every picture goes up once; at a slower one those due in between are
// dropped for the newest and counted.
TEST_F(VideoClipTest, EveryPictureIsShownOnceOrCountedAsSkipped) {
    struct Case {
        double Step;
        bool Skips;
    };
    for (const Case c : {Case{1.0 / 80, false}, Case{1.0 / 8, true}}) {
        engine::testing::Harness harness(c.Step);
        auto& player = Player(harness);
        player.SetClip(std::make_shared<VideoClip>(folder / "clock.mp4"));
        player.EnableAudioTrack(0, false);
        EXPECT_FALSE(player.IsAudioTrackEnabled(0));
        player.Play();
        double frames = 0;
        ASSERT_TRUE(harness.StepUntil([&] { return frames++, !player.IsPlaying(); }, 20)) << c.Step;
        EXPECT_NEAR(player.Time(), LENGTH, 0.05);
        const double all = static_cast<double>(player.FramesShown() + player.FramesSkipped());
        EXPECT_NEAR(all, PICTURES, 1) << c.Step;
        // A frame puts up one picture at most; the rest of those due are skipped. A decoder that
        // falls behind (a loaded machine) holds the clock, which gives it more frames.
        EXPECT_LE(static_cast<double>(player.FramesShown()), frames) << c.Step;
        if (c.Skips) {
            EXPECT_GT(player.FramesSkipped(), 0u) << c.Step;
            if (player.FramesHeld() == 0) {
                EXPECT_GT(player.FramesSkipped(), PICTURES / 2) << c.Step;
            }
        } else {
            EXPECT_EQ(player.FramesSkipped(), 0u);
        }
        // The picture is the clip's own, put up whole.
        ASSERT_EQ(player.OutputTexture()->Pixels().size(), 64u * 48 * 4);
        EXPECT_TRUE(player.OutputTexture()->KnownOpaque);
    }
}

}  // namespace

namespace {

// A picture in the screen's byte order reads and writes as any other.
TEST(TexturePixelOrder, BgraPixelsReadWriteAndEncodeAsColours) {
    engine::Texture texture(2, 1);
    texture.Order = engine::Texture::PixelOrder::Bgra;
    texture.SetPixel(0, 0, {1, 0, 0, 1});
    texture.SetPixel(1, 0, {0, 0, 1, 0.5f});
    EXPECT_EQ(texture.Pixels()[0], 0);
    EXPECT_EQ(texture.Pixels()[2], 255) << "red is the third byte";
    EXPECT_EQ(texture.GetPixel(0, 0).r, 1.0f);
    EXPECT_EQ(texture.GetPixel(1, 0).b, 1.0f);
    std::string error;
    auto back = engine::Texture::Decode(texture.EncodeToPNG().data(), texture.EncodeToPNG().size(), error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->Order, engine::Texture::PixelOrder::Rgba);
    EXPECT_EQ(back->GetPixel(0, 0).r, 1.0f);
    EXPECT_EQ(back->GetPixel(0, 0).b, 0.0f);
    EXPECT_EQ(back->GetPixel(1, 0).b, 1.0f);
}

}  // namespace
