/*
 * Turns encoded sounds into samples through the media library and keeps a second copy in the
 * device's format when the two differ. Decode and DecodeWithinBudget share one routine, and only
 * the latter counts its memory against the shared budget. The clip then carries that amount and
 * gives it back when it is destroyed.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "engine/audio/MediaLoader.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBudget.h"

namespace engine {

float AudioClip::Length() const {
    // A clip without a format has length 0, which also avoids dividing by zero.
    if (_frequency <= 0 || _channels <= 0) return 0;
    // Divided in double because a float holds whole counts exactly only up to 16,777,216, about
    // 380 s at 44,100 frames a second.
    return static_cast<float>(static_cast<double>(FrameCount()) / _frequency);
}

namespace {

// Each function looks the budget up when called, so this table does not depend on the budget being
// built first.
const media::SoundMemory SOUND_MEMORY = {
    [](std::size_t bytes) { return SoundBudget::Memory().BeginDecode(bytes); },
    [](std::size_t bytes) { return SoundBudget::Memory().TryReserve(bytes); },
    [](std::size_t bytes) { SoundBudget::Memory().Release(bytes); },
    [](std::size_t taken, std::size_t kept) { SoundBudget::Memory().EndDecode(taken, kept); },
};

std::size_t MiB(std::size_t bytes) { return bytes >> 20; }

}  // namespace

MemoryBudget& SoundBudget::Memory() {
    // Built on the first call, and only once even if several threads arrive together.
    static MemoryBudget budget(DEFAULT_BYTES);
    return budget;
}

AudioClip::~AudioClip() {
    if (_budgeted) SoundBudget::Memory().Release(_budgeted);
}

namespace {

// The caller owns sound, so it can still read why a decode was refused after getting null back. A
// null memory means that nothing is counted.
std::shared_ptr<AudioClip> DecodeSound(const std::uint8_t* data, std::size_t size, const media::SoundMemory* memory,
                                       media::Sound& sound, std::string& error) {
    if (!data || size == 0) {
        error = "empty sound";
        return nullptr;
    }
    const media::Library* library = media::Load();
    if (!library) {
        error = media::UNAVAILABLE;
        return nullptr;
    }
    // Decoding straight into the device's format saves a conversion on the first play.
    const mixer::DeviceFormat device = mixer::Device();
    if (!library->DecodeSound(data, size, device.Frequency, device.Channels, memory, sound, error)) return nullptr;
    return std::make_shared<AudioClip>(sound.Frequency, sound.Channels, std::move(sound.Samples));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(const std::uint8_t* data, std::size_t size, std::string& error) {
    media::Sound sound;
    return DecodeSound(data, size, nullptr, sound, error);
}

std::shared_ptr<AudioClip> AudioClip::DecodeWithinBudget(const std::uint8_t* data, std::size_t size, std::string& error,
                                                         bool& refused) {
    media::Sound sound;
    auto clip = DecodeSound(data, size, &SOUND_MEMORY, sound, error);
    // Lets the caller tell a refusal over memory from a sound that failed for another reason; both
    // return null.
    refused = sound.Refused != media::Sound::Refusal::None;
    if (sound.Refused == media::Sound::Refusal::PastBudget)
        error += ", past what is left of the budget for sounds (" + std::to_string(MiB(SoundBudget::Memory().Left())) +
                 " of " + std::to_string(MiB(SoundBudget::Limit())) + " MiB)";
    // Passes the counted bytes on to the clip, whose destructor releases them; without this they
    // would stay taken for good.
    if (clip) clip->_budgeted = sound.Budgeted;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path.string();
        return nullptr;
    }
    // The extra parentheses keep this from being read as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Goes through the uncounted Decode, so clips loaded from files take nothing from the budget.
    // An empty file fails there with "empty sound".
    auto clip = Decode(bytes.data(), bytes.size(), error);
    if (!clip) {
        error = path.filename().string() + ": " + error;
        return nullptr;
    }
    clip->Name = path.stem().string();
    return clip;
}

const std::vector<std::int16_t>& AudioClip::DeviceSamples() const {
    const mixer::DeviceFormat device = mixer::Device();
    // Without a device, or with a matching format, the original samples serve and no copy is made.
    if (device.Frequency <= 0 || (device.Frequency == _frequency && device.Channels == _channels)) return _samples;
    // One converted copy is kept, for the last device format asked for; a change of device
    // replaces it in the same vector, so a reference returned earlier then sees the new contents.
    if (_deviceFrequency == device.Frequency && _deviceChannels == device.Channels) return _deviceSamples;
    _deviceSamples.clear();
    // A clip that was decoded has the library open already; only one made from samples may
    // wait for it here.
    std::string error;
    if (const media::Library* library = media::Load())
        library->ConvertSound(_samples.data(), FrameCount(), _frequency, _channels, device.Frequency, device.Channels,
                              _deviceSamples, error);
    // Recorded whatever the outcome of the conversion, so a failed one is not tried again on every
    // play in the same format.
    _deviceFrequency = device.Frequency;
    _deviceChannels = device.Channels;
    return _deviceSamples;
}

}  // namespace engine
