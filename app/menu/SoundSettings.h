#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/task/Behaviour.h"
#include "engine/ui/Controls.h"

// The menu's sound settings: a button that opens the settings panel, and the music and voice
// sliders that change and store the two volumes. It greets the child once per run of the app,
// in the current language, on the audio source of its own object.
class MusicSettingsController : public engine::Behaviour {
public:
    engine::Ref<engine::Button> SettingsButton;
    engine::Ref<engine::GameObject> Settings;
    // Their values are the volumes: 0 silent to 1 full.
    engine::Ref<engine::Slider> MusicVolume;
    engine::Ref<engine::Slider> VoiceVolume;
    // The menu's music.
    engine::Ref<engine::AudioSource> Player;
    std::shared_ptr<engine::AudioClip> StartClip_en;
    std::shared_ptr<engine::AudioClip> StartClip_ru;

    // The greeting of the current language.
    const std::shared_ptr<engine::AudioClip>& StartClip() const;

    void ChangeMusicVolume(float newValue);
    void ChangeVoiceVolume(float newValue);

protected:
    void Awake() override;

private:
    engine::Ref<engine::AudioSource> _as;
};
