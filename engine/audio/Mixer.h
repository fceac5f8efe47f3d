#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

struct Mix_Chunk;

// Inside the sound layer: the device's format, the channels it mixes and the voices that play
// on them. Everything here but Device() belongs to the main thread.
namespace engine::mixer {

struct DeviceFormat {
    int Frequency = 0;
    int Channels = 0;
};

// Safe from any thread; zero when no device is open.
DeviceFormat Device();

// Hands out a free channel, keeping `owner` (and so the samples it plays) alive until the
// channel is released or found idle; -1 when there is no device or every channel is busy.
int Acquire(std::shared_ptr<void> owner);
void Release(int channel);
bool Owns(int channel, const void* owner);

// One clip playing once or looping. Its position is counted in the engine's real time (paused
// time not counted), with or without a device, so that a silent run keeps a device's timing.
class Voice : public std::enable_shared_from_this<Voice> {
public:
    Voice(std::shared_ptr<AudioClip> clip, bool loop, float volume);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void Start();
    void Pause();
    void Resume();
    void Stop();
    void SetVolume(float volume);

    bool Playing() const;
    bool Paused() const { return _paused && !Finished(); }
    // Seconds into the clip; wraps around for a looping voice.
    double Position() const;

private:
    bool Finished() const;
    double Elapsed() const;

    std::shared_ptr<AudioClip> _clip;
    bool _loop;
    float _volume;
    bool _started = false;
    bool _paused = false;
    bool _stopped = false;
    double _before = 0;     // seconds played up to the last resume
    double _resumedAt = 0;  // engine real time of the last start or resume
    int _channel = -1;
    std::unique_ptr<Mix_Chunk> _chunk;
};

}  // namespace engine::mixer
