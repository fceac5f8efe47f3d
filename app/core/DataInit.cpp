/*
 * Runs the first steps of the app: wires the language buttons, then opens the download scene.
 * StartUp asks GameData whether a language is stored. If so, it goes straight on; if not, it shows
 * the language screen and waits frame by frame until a button's SetLanguage clears the flag.
 */
#include "app/core/DataInit.h"

#include "app/core/GameData.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/object/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"

bool DataInit::IsFirstStart() {
    const bool first = isFirstStart;
    isFirstStart = false;
    return first;
}

void DataInit::SetLanguage(int lan) {
    GameData::SetLanguage(lan);
    _showLanguageSelect = false;
}

void DataInit::Awake() {
    if (EN)
        EN->OnClick.Add(*this, [this] { SetLanguage(engine::SystemLanguage::English); });
    else
        engine::Log::Error("EN is null");
    if (RU)
        RU->OnClick.Add(*this, [this] { SetLanguage(engine::SystemLanguage::Russian); });
    else
        engine::Log::Error("RU is null");
    engine::Time::SetTargetFrameRate(FRAME_RATE);
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // Must come before Load: it removes the stored language, so StartUp then sees a first start.
    if (ResetPreferences) engine::Prefs::DeleteAll();
    Load();
}

void DataInit::Load() { StartTask(StartUp()); }

engine::Task<> DataInit::StartUp() {
    // Read before any SetLanguage call, because that stores the key FirstLoad looks for.
    isFirstStart = GameData::FirstLoad();
    if (!isFirstStart) {
        GameData::Init();
        engine::SceneManager::Load(Scenes::Downloading);
        co_return;
    }
    engine::Localization::ChooseDefaultLanguage();
    GameData::SetLanguage(engine::Localization::CurrentLanguage());
    _showLanguageSelect = true;
    if (LanguageScreen)
        LanguageScreen->SetActive(true);
    else
        engine::Log::Error("LanguageScreen is null");
    while (_showLanguageSelect) co_await engine::NextFrame();
    LanguageScreen->SetActive(false);
    GameData::Init();
    engine::SceneManager::Load(Scenes::Downloading);
}
