/*
 * Plays clips on a fixed set of SDL_mixer channels while each voice counts its own time by the
 * engine's clock. Audio::Init opens the device and sizes the owner table; a started Voice then
 * takes a channel through Acquire, which stores a shared pointer to it there. The channel goes
 * back through Release, or when a later Acquire finds it idle, and a voice may still remember its
 * number then, so it asks Owns before touching the channel. Group calls write the group's state
 * first and then have the living voices read it back through FollowGroup.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/runtime/Wake.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Channels the device mixes at once: the voices of a scene plus a video's sound.
constexpr int CHANNELS = 32;
constexpr int DEVICE_FREQUENCY = 48000;
constexpr int DEVICE_CHANNELS = 2;
// Counted in frames: 1024 at 48000 Hz is about 21 ms of sound mixed at a time.
constexpr int DEVICE_CHUNK = 1024;

// Zero means that no device is open, which is what HasDevice() tests. Atomic, since Device() may
// be called from other threads.
std::atomic<int> _deviceFrequency{0};
std::atomic<int> _deviceChannels{0};
float _listenerVolume = 1;
std::vector<std::shared_ptr<void>> _channelOwners;  // by channel

struct GroupState {
    bool Paused = false;
    float Volume = 1;
};
std::array<GroupState, SOUND_GROUP_COUNT> _groups;
// Every voice started so far that is still alive, so that a group reaches its sounds at once.
std::vector<std::weak_ptr<mixer::Voice>> _voices;

// A group outside the table makes at() throw instead of reading past the end.
GroupState& StateOf(SoundGroup group) { return _groups.at(static_cast<std::size_t>(group)); }

template <class F>
void EachVoice(F&& f) {
    // The list holds weak pointers and does not keep voices alive, so dead ones are dropped here
    // before the walk. The lock below keeps a voice alive while `f` works on it.
    std::erase_if(_voices, [](const auto& voice) { return voice.expired(); });
    for (auto& weak : _voices)
        if (auto voice = weak.lock()) f(*voice);
}

// Called on the mixer's thread when a channel ends or is halted. It only wakes the frame loop
// (safe from any thread), so that a task waiting for the sound goes on in the next frame.
void ChannelEnded(int) { Wake::Loop(); }

int ToMixVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64; values outside 0 to 1 are clamped first.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

bool Audio::Init(bool headless) {
    if (HasDevice()) return true;
    if (headless) {
        Log::Info("Sound: headless run, playing silently");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error("Sound: no audio system ({}); playing silently", SDL_GetError());
        return false;
    }
    // No format changes allowed: SDL converts for the hardware, so every chunk is 16-bit stereo
    // at one rate and clips can be decoded straight into it.
    if (Mix_OpenAudioDevice(DEVICE_FREQUENCY, AUDIO_S16SYS, DEVICE_CHANNELS, DEVICE_CHUNK, nullptr, 0) != 0) {
        Log::Error("Sound: cannot open an audio device ({}); playing silently", Mix_GetError());
        // Undoes the successful SDL_InitSubSystem above, so that a later Init starts afresh.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(CHANNELS);
    Mix_ChannelFinished(ChannelEnded);
    _channelOwners.assign(CHANNELS, nullptr);
    // The listener's volume may have been set while no device was open; it takes effect here.
    Mix_MasterVolume(ToMixVolume(_listenerVolume));
    // From here on HasDevice() is true, so the channels and their owner table have to be ready
    // before it.
    _deviceFrequency = DEVICE_FREQUENCY;
    _deviceChannels = DEVICE_CHANNELS;
    Log::Info("Sound: device open ({} Hz, {} channels) on {}", DEVICE_FREQUENCY, DEVICE_CHANNELS,
              SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return true;
}

void Audio::Shutdown() {
    if (!HasDevice()) return;
    // Stops all channels (-1) first. The owners are cleared last, so the samples stay alive until
    // the device that reads them is closed.
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _deviceFrequency = 0;
    _deviceChannels = 0;
    _channelOwners.clear();
}

bool Audio::HasDevice() { return _deviceFrequency.load() > 0; }
int Audio::DeviceFrequency() { return _deviceFrequency.load(); }

float AudioListener::Volume() { return _listenerVolume; }

void AudioListener::SetVolume(float volume) {
    _listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    if (Audio::HasDevice()) Mix_MasterVolume(ToMixVolume(_listenerVolume));
}

void Audio::PauseGroup(SoundGroup group) {
    // Set before the walk, because FollowGroup reads the group's state rather than being handed
    // the change.
    StateOf(group).Paused = true;
    EachVoice([&](mixer::Voice& voice) {
        if (voice.Group() == group) voice.FollowGroup();
    });
}

void Audio::ResumeGroup(SoundGroup group) {
    StateOf(group).Paused = false;
    EachVoice([&](mixer::Voice& voice) {
        if (voice.Group() == group) voice.FollowGroup();
    });
}

bool Audio::GroupPaused(SoundGroup group) { return StateOf(group).Paused; }

void Audio::SetGroupVolume(SoundGroup group, float volume) {
    StateOf(group).Volume = std::clamp(volume, 0.0f, 1.0f);
    EachVoice([&](mixer::Voice& voice) {
        if (voice.Group() == group) voice.FollowGroup();
    });
}

float Audio::GroupVolume(SoundGroup group) { return StateOf(group).Volume; }

void Audio::ResetGroups() {
    _groups.fill(GroupState{});
    EachVoice([](mixer::Voice& voice) { voice.FollowGroup(); });
}

namespace mixer {

DeviceFormat Device() { return {_deviceFrequency.load(), _deviceChannels.load()}; }

int Acquire(std::shared_ptr<void> owner) {
    if (!Audio::HasDevice()) return -1;
    for (int ch = 0; ch < static_cast<int>(_channelOwners.size()); ++ch) {
        // A channel whose sound ended by itself is free again.
        if (_channelOwners[ch] && !Mix_Playing(ch)) _channelOwners[ch].reset();
        // Mix_Playing also counts a paused channel as playing, so a paused voice keeps its
        // channel.
        if (!_channelOwners[ch]) {
            _channelOwners[ch] = std::move(owner);
            return ch;
        }
    }
    return -1;
}

void Release(int channel) {
    if (channel < 0 || channel >= static_cast<int>(_channelOwners.size())) return;
    // Halted before the owner is let go: dropping the reference may free the samples the mixer was
    // reading.
    Mix_HaltChannel(channel);
    _channelOwners[channel].reset();
}

bool Owns(int channel, const void* owner) {
    return channel >= 0 && channel < static_cast<int>(_channelOwners.size()) && _channelOwners[channel].get() == owner;
}

Voice::Voice(std::shared_ptr<AudioClip> clip, bool loop, float volume, SoundGroup group)
    : _clip(std::move(clip)), _loop(loop), _volume(volume), _group(group) {}

Voice::~Voice() = default;

void Voice::Start() {
    // Registered on the first start only, so that a restarted voice is not listed twice. The voice
    // must be held by a shared_ptr, or the weak pointer would be empty and its group could not
    // reach it.
    if (!_started) _voices.push_back(weak_from_this());
    _started = true;
    _paused = _stopped = false;
    _held = StateOf(_group).Paused;
    _onDevice = false;
    _before = 0;
    _resumedAt = Time::RealTime();
    if (!_held) StartChannel();
}

void Voice::StartChannel() {
    // Set even when no channel is obtained below, so a voice that began silently stays silent
    // after a pause instead of coming in late.
    _onDevice = true;
    if (!_clip || _clip->FrameCount() == 0 || !Audio::HasDevice()) return;
    const auto& samples = _clip->DeviceSamples();
    if (samples.empty()) return;
    _chunk = std::make_unique<Mix_Chunk>();
    _chunk->allocated = 0;  // the clip owns the samples
    _chunk->abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data()));
    // In bytes, not samples: one second of 48000 stereo frames is 96000 samples, or 192000 bytes.
    _chunk->alen = static_cast<Uint32>(samples.size() * sizeof(std::int16_t));
    _chunk->volume = MIX_MAX_VOLUME;
    _channel = Acquire(shared_from_this());
    if (_channel < 0) {
        // Every channel busy: this one stays silent but keeps its timing.
        Log::Info("Sound: no free channel for {}", _clip->Name);
        return;
    }
    Mix_Volume(_channel, ToMixVolume(MixVolume()));
    if (Mix_PlayChannel(_channel, _chunk.get(), _loop ? -1 : 0) < 0) {
        Log::Error("Sound: cannot play {}: {}", _clip->Name, Mix_GetError());
        // Gives the channel back, so that Finished() goes by the clock as for any silent voice.
        Release(_channel);
        _channel = -1;
    }
}

double Voice::Elapsed() const {
    if (!_started) return 0;
    // Started at 10, paused at 13 and resumed at 20, it has played 3 + (22 - 20) = 5 seconds at
    // 22.
    return _before + (Halted() ? 0.0 : Time::RealTime() - _resumedAt);
}

bool Voice::Finished() const {
    if (!_started || _stopped) return true;
    // With a channel the device decides. A channel that has since passed to another voice also
    // means this one ended.
    if (_channel >= 0) return !Owns(_channel, this) || !Mix_Playing(_channel);
    if (!_clip) return true;
    return !_loop && Elapsed() >= _clip->Length();
}

void Voice::SetHalt(bool paused, bool held) {
    if (Finished()) return;
    const bool wasHalted = Halted();
    // Read before the flags change, since Elapsed() stops adding running time as soon as the voice
    // is halted.
    const double elapsed = Elapsed();
    _paused = paused;
    _held = held;
    // With both reasons set, lifting one changes nothing yet: a paused voice whose group resumes
    // stays where it is.
    if (Halted() == wasHalted) return;
    if (Halted()) {
        _before = elapsed;
        if (Owns(_channel, this)) Mix_Pause(_channel);
        return;
    }
    _resumedAt = Time::RealTime();
    if (!_onDevice)
        StartChannel();
    else if (Owns(_channel, this))
        Mix_Resume(_channel);
}

void Voice::Pause() { SetHalt(true, _held); }
void Voice::Resume() { SetHalt(false, _held); }

void Voice::FollowGroup() {
    // Passes its own pause on unchanged, so a group's resume does not start a voice its source
    // paused.
    SetHalt(_paused, StateOf(_group).Paused);
    ApplyMixVolume();
}

void Voice::SetGroup(SoundGroup group) {
    if (group == _group) return;
    _group = group;
    FollowGroup();
}

void Voice::Stop() {
    if (_stopped) return;
    _stopped = true;
    // Once its sound has ended, the channel may belong to another voice, which must not be cut
    // off.
    if (Owns(_channel, this)) Release(_channel);
    _channel = -1;
}

// A source at 0.5 in a group at 0.5 gives 0.25, or 32 of 128. The listener's volume is applied
// apart, as the master volume.
float Voice::MixVolume() const { return _volume * StateOf(_group).Volume; }

void Voice::ApplyMixVolume() {
    if (Owns(_channel, this)) Mix_Volume(_channel, ToMixVolume(MixVolume()));
}

void Voice::SetVolume(float volume) {
    if (volume == _volume) return;
    _volume = volume;
    ApplyMixVolume();
}

double Voice::EndsAt() const {
    if (Finished()) return Time::RealTime();
    if (_loop || Halted() || _channel >= 0) return -1;
    // Resumed at 20 with 3 of 5 seconds already played, it ends at 22.
    return _resumedAt + (_clip->Length() - _before);
}

double Voice::Position() const {
    if (Finished() || !_clip) return 0;
    const double length = _clip->Length();
    const double t = Elapsed();
    // 7.5 seconds into a 3-second loop is position 1.5. The length check keeps fmod from dividing
    // by zero.
    if (_loop && length > 0) return std::fmod(t, length);
    return std::min(t, length);
}

}  // namespace mixer
}  // namespace engine
