#include "engine/audio/AudioStream.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"

namespace engine {
namespace {

// How far the sound may stray from the clock before it is pulled back; well above a frame's
// jitter, well below what the eye notices on lips.
constexpr double TOLERANCE = 0.045;
constexpr int SILENCE_FRAMES = 1024;

}  // namespace

AudioStream::AudioStream(int frequency, int channels) : _frequency(frequency), _channels(channels) {}

std::shared_ptr<AudioStream> AudioStream::Open() {
    const auto device = mixer::Device();
    if (device.Frequency <= 0) return nullptr;
    std::shared_ptr<AudioStream> stream(new AudioStream(device.Frequency, device.Channels));
    // The channel plays endless silence; the effect writes the stream's samples over it, and
    // the mixer's channel volume, pause and master volume then apply as to any voice.
    stream->_silence.assign(static_cast<std::size_t>(SILENCE_FRAMES) * device.Channels * sizeof(std::int16_t), 0);
    stream->_chunk = std::make_unique<Mix_Chunk>();
    stream->_chunk->allocated = 0;
    stream->_chunk->abuf = stream->_silence.data();
    stream->_chunk->alen = static_cast<Uint32>(stream->_silence.size());
    stream->_chunk->volume = MIX_MAX_VOLUME;
    stream->_channel = mixer::Acquire(stream);
    if (stream->_channel < 0) return nullptr;
    // The device's thread reaches the stream only through the effect, and both calls below take
    // the device's lock: everything the stream is made of is written before the first of them.
    // The effect goes on first, so the channel never mixes a moment without it, and halting the
    // channel (Close) removes it again under the same lock.
    if (Mix_RegisterEffect(stream->_channel, &AudioStream::Effect, nullptr, stream.get()) == 0 ||
        Mix_PlayChannel(stream->_channel, stream->_chunk.get(), -1) < 0) {
        Mix_UnregisterAllEffects(stream->_channel);
        mixer::Release(stream->_channel);
        return nullptr;
    }
    return stream;
}

AudioStream::~AudioStream() = default;

void AudioStream::Close() {
    // Halting the channel under the device's lock removes the effect: no callback runs after.
    if (mixer::Owns(_channel, this)) mixer::Release(_channel);
    _channel = -1;
}

void AudioStream::Push(const std::int16_t* samples, std::size_t frames, double pts) {
    std::lock_guard lock(_mutex);
    const std::size_t queued = _queue.size() / _channels;
    if (queued == 0) {
        _headPts = pts;
    } else {
        const double end = _headPts + static_cast<double>(queued) / _frequency;
        if (pts > end + 0.02 && pts - end < 1.0) {
            const auto gap = static_cast<std::size_t>((pts - end) * _frequency);
            _queue.insert(_queue.end(), gap * _channels, 0);
        }
    }
    _queue.insert(_queue.end(), samples, samples + frames * _channels);
}

double AudioStream::BufferedSeconds() const {
    std::lock_guard lock(_mutex);
    return static_cast<double>(_queue.size() / _channels) / _frequency;
}

void AudioStream::Clear() {
    std::lock_guard lock(_mutex);
    _queue.clear();
}

void AudioStream::SetClock(double seconds, bool running) {
    std::lock_guard lock(_mutex);
    _clockPts = seconds;
    _clockAt = std::chrono::steady_clock::now();
    _running = running;
}

void AudioStream::SetVolume(float volume) {
    if (mixer::Owns(_channel, this))
        Mix_Volume(_channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void AudioStream::Effect(int, void* stream, int length, void* self) {
    auto* s = static_cast<AudioStream*>(self);
    s->Fill(static_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / sizeof(std::int16_t) / s->_channels);
}

void AudioStream::Fill(std::int16_t* out, std::size_t frames) {
    std::fill_n(out, frames * _channels, std::int16_t{0});
    std::lock_guard lock(_mutex);
    if (!_running) return;
    const double now = _clockPts + std::chrono::duration<double>(std::chrono::steady_clock::now() - _clockAt).count();
    std::size_t queued = _queue.size() / _channels;
    if (queued == 0) return;
    const double lag = now - _headPts;
    std::size_t at = 0;
    if (lag > TOLERANCE) {
        // Behind the picture: skip what should have sounded already.
        const auto drop = std::min(queued, static_cast<std::size_t>(lag * _frequency));
        _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(drop * _channels));
        _headPts += static_cast<double>(drop) / _frequency;
        queued -= drop;
    } else if (lag < -TOLERANCE) {
        // Ahead of the picture: wait in silence until the clock gets there.
        at = std::min(frames, static_cast<std::size_t>(-lag * _frequency));
    }
    const std::size_t n = std::min(queued, frames - at);
    std::copy_n(_queue.begin(), n * _channels, out + at * _channels);
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(n * _channels));
    _headPts += static_cast<double>(n) / _frequency;
}

}  // namespace engine
