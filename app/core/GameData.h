#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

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

    // Raised with the new number after the language really changed. Adding and removing
    // handlers is safe from any thread.
    using LanguageHandler = std::function<void(int)>;
    using HandlerId = std::uint64_t;
    static HandlerId AddOnLanguageChanged(LanguageHandler handler);
    static void RemoveOnLanguageChanged(HandlerId id);

    // True when no language has ever been chosen on this device.
    static bool FirstLoad();
    // Loads the settings from the preference store through the setters.
    static void Init();

    static constexpr const char* CURRENT_LANGUAGE = "CurrentLanguage";
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    static constexpr const char* VOICE_VOLUME = "VoiceVolume";

private:
    struct Handler {
        HandlerId id;
        LanguageHandler call;
    };
    using HandlerList = std::vector<Handler>;
    static void RaiseLanguageChanged(int value);

    static inline float _musicVolume = 1.0f;
    static inline float _voiceVolume = 1.0f;
    static inline int _lang = 0;
    // The list is replaced whole, never changed in place, so a raise walks its own copy while
    // handlers come and go. A plain mutex guards the swap: libstdc++'s atomic shared_ptr lets
    // go of its lock in load() without release order, so a load and a swap on two threads race.
    static inline std::mutex _handlersMutex;
    static inline std::shared_ptr<const HandlerList> _onLanguageChanged = std::make_shared<const HandlerList>();
    static inline std::atomic<HandlerId> _nextHandler{0};
};
