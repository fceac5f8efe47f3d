/*
 * Turns play requests on a component into mixer voices: one replaceable main voice and a list of
 * one-shots, each stored with its volume scale. Update hands the current Group and Volume to the
 * voices, then discards one-shots that have ended. Disabling, destroying or destructing the source
 * stops and releases them all, and Finished builds its wait on the same voice states.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Mixer.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() { Stop(); }

void AudioSource::Awake() {
    if (PlayOnAwake && Clip) Play();
}

bool AudioSource::CanPlay() const {
    if (gameObject().ActiveInHierarchy() && Enabled() && !gameObject().IsDestroyed()) return true;
    Log::Info("Can not play a disabled audio source on '{}'", gameObject().Name());
    return false;
}

void AudioSource::Play() {
    // The old voice goes before the checks, so a call without a clip or on a disabled source still
    // silences the main clip.
    if (_main) _main->Stop();
    _main.reset();
    if (!Clip || !CanPlay()) return;
    _main = std::make_shared<mixer::Voice>(Clip, Loop, Volume, Group);
    _main->Start();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !CanPlay()) return;
    DropFinished();
    auto voice = std::make_shared<mixer::Voice>(std::move(clip), false, Volume * volumeScale, Group);
    voice->Start();
    // The scale is kept so FollowSettings can reapply it: at Volume 0.5 and scale 0.8 the voice
    // starts at 0.4, and goes to 0.2 once Volume is 0.25.
    _oneShots.emplace_back(std::move(voice), volumeScale);
}

void AudioSource::Pause() {
    if (_main) _main->Pause();
    for (auto& [voice, scale] : _oneShots) voice->Pause();
}

void AudioSource::UnPause() {
    if (_main) _main->Resume();
    for (auto& [voice, scale] : _oneShots) voice->Resume();
}

void AudioSource::Stop() {
    if (_main) _main->Stop();
    _main.reset();
    for (auto& [voice, scale] : _oneShots) voice->Stop();
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    if (_main && _main->Playing()) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(), [](auto& v) { return v.first->Playing(); });
}

bool AudioSource::IsPaused() const {
    if (_main && _main->Paused()) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(), [](auto& v) { return v.first->Paused(); });
}

float AudioSource::Time() const { return _main ? static_cast<float>(_main->Position()) : 0.0f; }

void AudioSource::FollowSettings() {
    if (_main) {
        _main->SetGroup(Group);
        _main->SetVolume(Volume);
    }
    for (auto& [voice, scale] : _oneShots) {
        voice->SetGroup(Group);
        voice->SetVolume(Volume * scale);
    }
}

void AudioSource::DropFinished() {
    // A paused voice must stay in the list, or UnPause would have nothing to resume.
    std::erase_if(_oneShots, [](auto& v) { return !v.first->Playing() && !v.first->Paused(); });
}

void AudioSource::Update() {
    FollowSettings();
    DropFinished();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

double AudioSource::EndsAt() const {
    // Without a main voice the count starts from now: at 10, with one-shots ending at 11 and 12,
    // the result is 12. One unknown end makes the whole answer -1.
    double last = _main ? _main->EndsAt() : engine::Time::RealTime();
    for (auto& [voice, scale] : _oneShots) {
        const double end = voice->EndsAt();
        if (end < 0 || last < 0) return -1;
        last = std::max(last, end);
    }
    return last;
}

WaitAwaiter AudioSource::Finished() {
    // Both lambdas hold this Ref and test it first, because the source may be destroyed during the
    // wait.
    Ref<AudioSource> self(this);
    auto over = [self] { return !self || !self->Sounding(); };
    // Asked each time the loop goes to sleep, so a pause, a resume or a stop in between moves
    // the look: a stopped or vanished source is looked at at once.
    auto nextLook = [self, over] { return over() ? engine::Time::RealTime() : self->EndsAt(); };
    return {Wait{WaitKind::Signal, 0, 0, over, -1, nextLook}};
}

}  // namespace engine
