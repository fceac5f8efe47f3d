#pragma once
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Component.h"
#include "engine/task/Task.h"

namespace engine {

namespace mixer {
class Voice;
}

// Plays clips on its object. One main clip (Play, Pause, UnPause, Stop, Time) and any number
// of one-shots over it (PlayOneShot), which pause, resume and stop with it. Volume is read
// every frame, so setting it takes effect at once on what is playing. A source that is
// disabled or destroyed falls silent. Its group (Audio::PauseGroup, Audio::SetGroupVolume)
// pauses and quiets it together with the other sources of that kind.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> Clip;
    // 0 silent to 1 full; multiplied by the group's and the listener's volume.
    float Volume = 1;
    // Read every frame too: a source moved into a paused group pauses with it.
    SoundGroup Group = SoundGroup::Effects;
    bool Loop = false;
    // Starts Clip when the source first becomes active.
    bool PlayOnAwake = false;

    AudioSource();
    ~AudioSource() override;

    // Plays Clip from its start, replacing the main clip if one plays.
    void Play();
    // Plays `clip` once over whatever plays, at Volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Resume() { UnPause(); }
    void Stop();

    // True while the main clip or a one-shot is sounding (not while paused, by the source or
    // by its group).
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the main clip; 0 when it is not playing or paused.
    float Time() const;

    // A wait until nothing of this source sounds any more (a pause does not end it) or the
    // source is gone: `Voice->PlayOneShot(tip); co_await Voice->Finished();`. The loop sleeps
    // meanwhile: it looks again when the clips' lengths say the last one ends, or when the
    // device says a channel ended.
    WaitAwaiter Finished();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPlay() const;
    bool Sounding() const { return IsPlaying() || IsPaused(); }
    // The engine real time at which its last sound ends by its clock; negative when that is
    // not known (see Voice::EndsAt).
    double EndsAt() const;
    void FollowSettings();
    void DropFinished();

    std::shared_ptr<mixer::Voice> _main;
    std::vector<std::pair<std::shared_ptr<mixer::Voice>, float>> _oneShots;  // with their scale
};

}  // namespace engine
