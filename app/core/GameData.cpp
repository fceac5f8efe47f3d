/*
 * Keeps the language and volumes in memory and writes each change to the preferences. Init reads
 * the stored values and passes them through the same setters. A changed language is also handed to
 * the localization and then to the registered handlers.
 */
#include "app/core/GameData.h"

#include <utility>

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
        RaiseLanguageChanged(value);
    }
    // Repairs a missing or stale stored value even when the language stays the same.
    if (!Prefs::HasKey(CURRENT_LANGUAGE) || Prefs::GetInt(CURRENT_LANGUAGE, _lang + 1) != _lang)
        Prefs::SetInt(CURRENT_LANGUAGE, _lang);
}

GameData::HandlerId GameData::AddOnLanguageChanged(LanguageHandler handler) {
    const HandlerId id = ++_nextHandler;
    std::shared_ptr<const HandlerList> old;  // dropped after the lock: a handler's captures may call back in
    std::lock_guard lock(_handlersMutex);
    auto next = std::make_shared<HandlerList>(*_onLanguageChanged);
    next->push_back({id, std::move(handler)});
    old = std::exchange(_onLanguageChanged, std::move(next));
    return id;
}

void GameData::RemoveOnLanguageChanged(HandlerId id) {
    // Declared before the lock, so it is destroyed after the unlock, as in AddOnLanguageChanged.
    std::shared_ptr<const HandlerList> old;
    std::lock_guard lock(_handlersMutex);
    auto next = std::make_shared<HandlerList>(*_onLanguageChanged);
    std::erase_if(*next, [id](const Handler& h) { return h.id == id; });
    old = std::exchange(_onLanguageChanged, std::move(next));
}

void GameData::RaiseLanguageChanged(int value) {
    std::shared_ptr<const HandlerList> handlers;
    {
        std::lock_guard lock(_handlersMutex);
        // Only the pointer is copied under the lock. Handlers run without it and may add or remove
        // handlers; one removed during a raise can still be called by that raise.
        handlers = _onLanguageChanged;
    }
    for (auto& h : *handlers) h.call(value);
}

bool GameData::FirstLoad() { return !Prefs::HasKey(CURRENT_LANGUAGE); }

void GameData::Init() {
    // A missing volume becomes 1.0 and is stored at once by the setter.
    SetMusicVolume(Prefs::HasKey(MUSIC_VOLUME) ? Prefs::GetFloat(MUSIC_VOLUME, 1.0f) : 1.0f);
    SetVoiceVolume(Prefs::HasKey(VOICE_VOLUME) ? Prefs::GetFloat(VOICE_VOLUME, 1.0f) : 1.0f);
    if (Prefs::HasKey(CURRENT_LANGUAGE)) SetLanguage(Prefs::GetInt(CURRENT_LANGUAGE, _lang));
}
