#include "app/core/GameData.h"

#include "engine/l10n/Localization.h"
#include "engine/prefs/Prefs.h"

using engine::Prefs;

void GameData::SetMusicVolume(float value) {
    _musicVolume = value;
    Prefs::SetFloat(MUSIC_VOLUME, value);
}

void GameData::SetVoiceVolume(float value) {
    _voiceVolume = value;
    Prefs::SetFloat(VOICE_VOLUME, value);
}

void GameData::SetLanguage(int value) {
    if (value != _lang) {
        _lang = value;
        engine::Localization::SetCurrentLanguage(value);
        OnLanguageChanged.Invoke(value);
    }
    // Repairs a missing or stale stored value even when the language stays the same.
    if (!Prefs::HasKey(CURRENT_LANGUAGE) || Prefs::GetInt(CURRENT_LANGUAGE, _lang + 1) != _lang)
        Prefs::SetInt(CURRENT_LANGUAGE, _lang);
}

bool GameData::FirstLoad() { return !Prefs::HasKey(CURRENT_LANGUAGE); }

void GameData::Init() {
    SetMusicVolume(Prefs::HasKey(MUSIC_VOLUME) ? Prefs::GetFloat(MUSIC_VOLUME, 1.0f) : 1.0f);
    SetVoiceVolume(Prefs::HasKey(VOICE_VOLUME) ? Prefs::GetFloat(VOICE_VOLUME, 1.0f) : 1.0f);
    if (Prefs::HasKey(CURRENT_LANGUAGE)) SetLanguage(Prefs::GetInt(CURRENT_LANGUAGE, _lang));
}
