#pragma once
#include "engine/object/Event.h"

// The user's three settings, process-wide: interface language, music volume and voice volume,
// mirrored into the preference store.
class GameData {
public:
    // Cleared by the sound panel once it has played its greeting in this run.
    static inline bool FistShow = true;

    static float MusicVolume() { return _musicVolume; }
    static void SetMusicVolume(float value);
    static float VoiceVolume() { return _voiceVolume; }
    static void SetVoiceVolume(float value);

    // The language as a system-language number: 10 English, 30 Russian, 0 not chosen yet.
    static int Language() { return _lang; }
    static void SetLanguage(int value);

    // Raised with the new number after the language really changed. Subscribing and
    // disconnecting are safe from any thread; a handler ends with the owner it names.
    static inline engine::Event<int> OnLanguageChanged;

    // True when no language has ever been chosen on this device.
    static bool FirstLoad();
    // Loads the settings from the preference store through the setters.
    static void Init();

    static constexpr const char* CURRENT_LANGUAGE = "CurrentLanguage";
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    static constexpr const char* VOICE_VOLUME = "VoiceVolume";

private:
    static inline float _musicVolume = 1.0f;
    static inline float _voiceVolume = 1.0f;
    static inline int _lang = 0;
};
