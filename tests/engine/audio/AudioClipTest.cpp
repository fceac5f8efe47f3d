/*
 * Decodes sound files made on the spot and checks the length, format and content of the clips,
 * with no audio device opened. The parameterized test runs once for each file format on a worker
 * thread; the others cover parallel decoding, input that must be refused, and loading by path.
 * Each test keeps its files in a media_files::Folder of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/Workers.h"
#include "tests/engine/audio/MediaFiles.h"

namespace {

using engine::AudioClip;

struct ClipCase {
    std::string File;
    double Seconds;
    int Rate;
    int Channels;
    double Tolerance;  // lossy encoders pad a frame or so
};

// GoogleTest finds this through the namespace of ClipCase and shows the file name in its messages;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.File; }

class ClipLength : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipLength, DecodesOnAWorkerToItsLengthWithoutADevice) {
    const ClipCase c = GetParam();
    media_files::Folder folder;
    const auto path = folder / c.File;
    // This file is written sample by sample, 0.8 × 22050 = 17640 frames, so its length can be held
    // to 1e-6; the other cases go through an encoder.
    if (c.File == "handmade.wav")
        media_files::WriteWav(path, c.Rate, c.Channels, static_cast<std::size_t>(c.Seconds * c.Rate));
    else
        ASSERT_TRUE(media_files::MakeTone(path, c.Seconds, c.Rate, c.Channels));
    const auto bytes = media_files::ReadBytes(path);

    std::shared_ptr<AudioClip> clip;
    std::string error;
    // Waiting on the future keeps the captured locals alive until the job is done and makes its
    // results visible to this thread.
    engine::Workers::Run([&] { clip = AudioClip::Decode(bytes.data(), bytes.size(), error); }).get();

    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->Length(), c.Seconds, c.Tolerance);
    EXPECT_EQ(clip->Frequency(), c.Rate);
    EXPECT_EQ(clip->Channels(), c.Channels);
    // Real sound came out, not a buffer of zeros of the right size.
    const auto peak = std::max_element(clip->Samples().begin(), clip->Samples().end());
    // 2000 is about 6% of the 16-bit full scale.
    EXPECT_GT(*peak, 2000);
}

INSTANTIATE_TEST_SUITE_P(Formats, ClipLength,
                         ::testing::Values(ClipCase{"handmade.wav", 0.8, 22050, 2, 1e-6},
                                           ClipCase{"tone.wav", 1.5, 44100, 1, 1e-3},
                                           ClipCase{"tone.ogg", 1.5, 44100, 1, 0.03},
                                           ClipCase{"tone.mp3", 1.5, 44100, 1, 0.06},
                                           ClipCase{"stereo.ogg", 0.4, 48000, 2, 0.03}),
                         [](const auto& info) {
                             std::string name = info.param.File;
                             // GoogleTest does not accept a dot in a parameter name, so tone.ogg
                             // becomes tone_ogg.
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(AudioClip, ManyDecodesAtOnceOnWorkersAgree) {
    media_files::Folder folder;
    ASSERT_TRUE(media_files::MakeTone(folder / "tone.ogg", 1.0));
    const auto bytes = media_files::ReadBytes(folder / "tone.ogg");
    std::vector<std::future<void>> jobs;
    // The jobs share the input bytes but each writes only its own slot, so no lock is needed. A
    // slot left at -1, or set to it by a failed decode, fails the length check below.
    std::vector<float> lengths(8, -1);
    for (std::size_t i = 0; i < lengths.size(); ++i)
        jobs.push_back(engine::Workers::Run([&, i] {
            std::string error;
            auto clip = AudioClip::Decode(bytes.data(), bytes.size(), error);
            lengths[i] = clip ? clip->Length() : -1;
        }));
    // All jobs must have ended before the lengths are read and the buffers they refer to go away.
    for (auto& j : jobs) j.get();
    for (float length : lengths) EXPECT_NEAR(length, 1.0, 0.03);
}

TEST(AudioClip, RefusesWhatIsNotASound) {
    media_files::Folder folder;
    ASSERT_TRUE(media_files::Ffmpeg("-f lavfi -i color=c=red:s=8x8:d=1 -frames:v 1", folder / "red.png"));
    ASSERT_TRUE(media_files::MakeTone(folder / "tone.flac", 0.5));  // a sound, but not one we take
    const std::vector<std::vector<std::uint8_t>> inputs{
        {},
        {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'},
        media_files::ReadBytes(folder / "red.png"),
        media_files::ReadBytes(folder / "tone.flac"),
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // A fresh string for each input, so a message from an earlier refusal cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(AudioClip::Decode(inputs[i].data(), inputs[i].size(), error)) << "input " << i;
        EXPECT_FALSE(error.empty()) << "input " << i;
    }
}

TEST(AudioClip, LoadFileNamesTheClipAndReportsAMissingFile) {
    media_files::Folder folder;
    ASSERT_TRUE(media_files::MakeTone(folder / "hello.mp3", 0.5));
    std::string error;
    auto clip = AudioClip::LoadFile(folder / "hello.mp3", error);
    ASSERT_TRUE(clip) << error;
    // The clip is named after the file without its folder or extension.
    EXPECT_EQ(clip->Name, "hello");

    EXPECT_FALSE(AudioClip::LoadFile(folder / "missing.ogg", error));
    EXPECT_NE(error.find("missing.ogg"), std::string::npos) << error;
}

}  // namespace
