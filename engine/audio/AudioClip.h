#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound decoded whole into memory (WAV, OGG or MP3; the format is taken from the bytes).
// Decoding is safe on worker threads and needs no audio device: without one the clip still
// knows its length.
class AudioClip {
public:
    // A sound longer than this is refused rather than decoded into hundreds of megabytes.
    static constexpr double MAX_DECODE_SECONDS = 20 * 60;

    static std::shared_ptr<AudioClip> Decode(const std::uint8_t* data, std::size_t size, std::string& error);
    // Decode within the SoundBudget: the samples are taken from it as they grow, and what the
    // clip keeps stays taken until the clip is gone. A sound that does not fit, or is longer
    // than MAX_DECODE_SECONDS, is not kept: nothing comes back and `refused` is set (with the
    // reason in `error`).
    static std::shared_ptr<AudioClip> DecodeWithinBudget(const std::uint8_t* data, std::size_t size, std::string& error,
                                                         bool& refused);
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path, std::string& error);

    // Length in seconds.
    float Length() const;
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    // Sample frames (one sample per channel each).
    std::size_t FrameCount() const { return _channels > 0 ? _samples.size() / _channels : 0; }
    // Interleaved 16-bit samples.
    const std::vector<std::int16_t>& Samples() const { return _samples; }
    std::string Name;

    AudioClip(int frequency, int channels, std::vector<std::int16_t> samples)
        : _frequency(frequency), _channels(channels), _samples(std::move(samples)) {}
    virtual ~AudioClip();

    // The samples in the open device's format (its rate and channel count); the clip's own when
    // they match, which is how clips decoded while a device is open come out. Main thread only.
    const std::vector<std::int16_t>& DeviceSamples() const;

private:
    int _frequency = 0;
    int _channels = 0;
    std::vector<std::int16_t> _samples;
    // A copy converted for the device, made on first play when the formats differ.
    mutable std::vector<std::int16_t> _deviceSamples;
    mutable int _deviceFrequency = 0;
    mutable int _deviceChannels = 0;
    // What this clip holds of the SoundBudget.
    std::size_t _budgeted = 0;
};

}  // namespace engine
