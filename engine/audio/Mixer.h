#pragma once
#include <memory>

#include "engine/audio/Audio.h"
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
// It stands still while it is paused by its source or held by its group; the two are kept
// apart so that lifting one leaves the other in force.
class Voice : public std::enable_shared_from_this<Voice> {
public:
    Voice(std::shared_ptr<AudioClip> clip, bool loop, float volume, SoundGroup group = SoundGroup::Effects);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Starts from the beginning; held already when its group is paused.
    void Start();
    void Pause();
    void Resume();
    void Stop();
    // The source's volume; the group's volume is multiplied in.
    void SetVolume(float volume);
    // Moves the voice to `group`, taking on its pause and volume.
    void SetGroup(SoundGroup group);
    // Follows the pause and volume of the voice's group; called by the group.
    void FollowGroup();

    bool Playing() const { return !Halted() && !Finished(); }
    bool Paused() const { return Halted() && !Finished(); }
    // Seconds into the clip; wraps around for a looping voice.
    double Position() const;
    // The engine real time at which it ends by itself as things stand (now, once it has
    // ended); negative when its clock does not tell: it loops, stands still, or plays on the
    // device, whose end wakes the frame loop instead.
    double EndsAt() const;
    SoundGroup Group() const { return _group; }

private:
    bool Halted() const { return _paused || _held; }
    bool Finished() const;
    double Elapsed() const;
    // Sets both pause reasons and acts on the change between standing still and running.
    void SetHalt(bool paused, bool held);
    // Puts the clip on a device channel, when there is a device and a free channel; else the
    // voice goes on silently with the same timing.
    void StartChannel();
    float MixVolume() const;
    void ApplyMixVolume();

    std::shared_ptr<AudioClip> _clip;
    bool _loop;
    float _volume;
    SoundGroup _group;
    bool _started = false;
    bool _paused = false;   // by its source
    bool _held = false;     // by its group
    bool _stopped = false;
    // A voice held from its start has not reached the device yet: it goes there on its first
    // resume, so that not a sample of it sounds while its group is paused.
    bool _onDevice = false;
    double _before = 0;     // seconds played up to the last resume
    double _resumedAt = 0;  // engine real time of the last start or resume
    int _channel = -1;
    std::unique_ptr<Mix_Chunk> _chunk;
};

}  // namespace engine::mixer
