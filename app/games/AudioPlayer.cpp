/*
 * Starts a voice on a throwaway object. Both overloads end in one local helper, which creates the
 * object, sets up its source and schedules its removal; the caller gets nothing back to stop it
 * with.
 */
#include "app/games/AudioPlayer.h"

#include "app/core/GameData.h"
#include "engine/audio/AudioSource.h"

namespace {

void Play(engine::Vec2 position, std::shared_ptr<engine::AudioClip> clip, float destroy, float volume, bool ddOnLoad) {
    // A silent voice setting means no voices at all.
    if (GameData::VoiceVolume() == 0 || !clip) return;
    auto& object = engine::GameObject::Create(AudioPlayer::OBJECT_NAME);
    if (ddOnLoad) engine::GameObject::DontDestroyOnLoad(object);
    object.transform.LocalPosition = position;
    auto& source = object.AddComponent<engine::AudioSource>();
    source.Group = engine::SoundGroup::Voice;
    // Read once, at the start: a setting of 0.5 with a volume of 0.8 gives 0.4.
    source.Volume = GameData::VoiceVolume() * volume;
    source.Clip = std::move(clip);
    source.Play();
    engine::GameObject::Destroy(object, destroy);
}

}  // namespace

void AudioPlayer::PlayVoice(engine::GameObject& owner, std::shared_ptr<engine::AudioClip> clip, float destroy,
                            float volume) {
    // The position is taken now, so the voice does not follow a moving owner.
    Play(owner.WorldPosition(), std::move(clip), destroy, volume, false);
}

void AudioPlayer::PlayVoice(engine::Vec2 position, std::shared_ptr<engine::AudioClip> clip, float destroy,
                            float volume, bool ddOnLoad) {
    Play(position, std::move(clip), destroy, volume, ddOnLoad);
}
