#include "app/menu/SoundSettings.h"

#include "app/core/GameData.h"
#include "engine/l10n/Localization.h"

const std::shared_ptr<engine::AudioClip>& MusicSettingsController::StartClip() const {
    return GameData::Language() == engine::SystemLanguage::Russian ? StartClip_ru : StartClip_en;
}

void MusicSettingsController::Awake() {
    _as = gameObject().GetComponent<engine::AudioSource>();
    _as->Volume = GameData::VoiceVolume();

    SettingsButton->OnClick.Add(*this, [this] { Settings->SetActive(true); });

    // The stored values go in before the handlers, so that showing them stores nothing.
    MusicVolume->SetValue(GameData::MusicVolume());
    VoiceVolume->SetValue(GameData::VoiceVolume());
    MusicVolume->OnValueChanged.Add(*this, [this](float value) { ChangeMusicVolume(value); });
    VoiceVolume->OnValueChanged.Add(*this, [this](float value) { ChangeVoiceVolume(value); });

    Player->Volume = GameData::MusicVolume();

    // The flag is set at every launch, so the greeting plays on the first menu of a run only. A
    // greeting that could not be read is missing from the shipped sounds (logged as it was read).
    if (GameData::FistShow) {
        if (StartClip()) _as->PlayOneShot(StartClip());
        GameData::FistShow = false;
    }
}

void MusicSettingsController::ChangeMusicVolume(float newValue) {
    GameData::SetMusicVolume(newValue);
    Player->Volume = newValue;
}

void MusicSettingsController::ChangeVoiceVolume(float newValue) {
    GameData::SetVoiceVolume(newValue);
    _as->Volume = newValue;
}
