#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/VideoDecoder.h"

// FFmpeg and the seventy-odd libraries it pulls in took tens of milliseconds to map and relocate
// before main, for a start scene that needs neither sound nor video. So everything that calls
// FFmpeg lives in libzavikom_media.so, which the program opens on a worker once the first frame
// is out, or sooner where a sound or video asks for it (engine/audio/MediaLoader.h). This header
// and the decoder's interface (VideoDecoder.h) are the whole boundary between the two; both
// sides are built from the same sources at the same time. Sound and video both build on it,
// and the library's entry point, which gathers the two, sits with the video.
namespace engine {

class AudioStream;

namespace media {

// Interleaved 16-bit samples.
struct Sound {
    int Frequency = 0;
    int Channels = 0;
    std::vector<std::int16_t> Samples;
    // What a decode given a SoundMemory leaves taken of it for these samples; the program gives
    // it back when the sound is gone.
    std::size_t Budgeted = 0;
    // Why a decode that failed did not decode the sound at all, when it was not the bytes.
    enum class Refusal { None, TooLong, PastBudget } Refused = Refusal::None;
};

// The program's budget for decoded sound, which a decode asks as its samples grow. Every entry
// is safe on any thread.
struct SoundMemory {
    // Takes `bytes` for a decode that starts; may wait while other decodes hold what is
    // missing; false when they cannot fit.
    bool (*Begin)(std::size_t bytes);
    // Takes `bytes` more for a decode under way, without waiting; false when they do not fit.
    bool (*More)(std::size_t bytes);
    // Gives back `bytes` of a decode under way.
    void (*Less)(std::size_t bytes);
    // Ends a decode that holds `taken` bytes: `kept` of them stay taken, for its sound.
    void (*End)(std::size_t taken, std::size_t kept);
};

// What the library borrows from the program: the log (so its lines reach the log file and
// the tests' capture) and a video's sound stream, whose device side the program owns.
struct Host {
    void (*LogError)(std::string_view line);
    void (*PushSound)(AudioStream& stream, const std::int16_t* samples, std::size_t frames, double pts);
    double (*BufferedSound)(const AudioStream& stream);
    void (*ClearSound)(AudioStream& stream);
};

// What the library offers. Every entry is safe on any thread.
struct Library {
    // WAV, OGG or MP3 bytes into `frequency` and `channels` (0: the sound's own rate, and its
    // own channels up to stereo); see AudioClip::Decode. With `memory`, the samples are taken
    // from it as they grow, and what they keep stays taken (Sound::Budgeted).
    bool (*DecodeSound)(const std::uint8_t* data, std::size_t size, int frequency, int channels,
                        const SoundMemory* memory, Sound& out, std::string& error);
    // Interleaved 16-bit samples at another rate and channel count, appended to `out`.
    bool (*ConvertSound)(const std::int16_t* samples, std::size_t frames, int fromFrequency, int fromChannels,
                         int frequency, int channels, std::vector<std::int16_t>& out, std::string& error);
    // Starts opening `options.Address` on a decoder thread of its own; see VideoDecoder.
    std::shared_ptr<VideoDecoder> (*StartVideo)(VideoDecoder::Options options);
    // Reads a local video file's length, picture size and pictures a second without decoding
    // it; see VideoClip.
    bool (*ProbeVideo)(const std::string& path, double& length, int& width, int& height, double& frameRate,
                       std::string& error);
};

// The library's one exported function: its entries for a program of the same `version`, or
// null for another one (a library left over from an older build).
inline constexpr int VERSION = 3;
inline constexpr const char* ENTRY_POINT = "ZavikomMediaLibrary";
using EntryPoint = const Library* (*)(int version, const Host* host);

}  // namespace media
}  // namespace engine
