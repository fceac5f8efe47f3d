#include "app/menu/SoundSettings.h"

#include "app/core/GameData.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"

const std::shared_ptr<engine::AudioClip>& MusicSettingsController::StartClip() const {
    return GameData::Language() == engine::SystemLanguage::Russian ? StartClip_ru : StartClip_en;
}

void MusicSettingsController::Awake() {
    _as = gameObject().GetComponent<engine::AudioSource>();
    if (_as)
        _as->Volume = GameData::VoiceVolume();
    else
        engine::Log::Error("AudioSource is null");

    if (SettingsButton) SettingsButton->OnClick.Add(*this, [this] {
        if (Settings) Settings->SetActive(true);
    });

    // The stored values go in before the handlers, so that showing them stores nothing.
    if (MusicVolume) MusicVolume->SetValue(GameData::MusicVolume());
    if (VoiceVolume) VoiceVolume->SetValue(GameData::VoiceVolume());
    if (MusicVolume) MusicVolume->OnValueChanged.Add(*this, [this](float value) { ChangeMusicVolume(value); });
    if (VoiceVolume) VoiceVolume->OnValueChanged.Add(*this, [this](float value) { ChangeVoiceVolume(value); });

    if (Player) Player->Volume = GameData::MusicVolume();

    // The flag is set at every launch, so the greeting plays on the first menu of a run only.
    if (GameData::FistShow) {
        if (_as && StartClip()) _as->PlayOneShot(StartClip());
        GameData::FistShow = false;
    }
}

void MusicSettingsController::ChangeMusicVolume(float newValue) {
    GameData::SetMusicVolume(newValue);
    if (Player) Player->Volume = newValue;
}

void MusicSettingsController::ChangeVoiceVolume(float newValue) {
    GameData::SetVoiceVolume(newValue);
    if (_as) _as->Volume = newValue;
}
