#include "app/menu/AppShare.h"

#include "app/core/AppSettings.h"
#include "app/core/GameData.h"
#include "engine/l10n/Localization.h"

engine::ShareRequest AppShareRequest() {
    // The texts exist in English and Russian; any other language shares in English.
    if (GameData::Language() == engine::SystemLanguage::Russian)
        return {"Поделиться", "Рекомендую приложение ЗАВИКОМ!", AppSettings::Links().ShareRu};
    return {"Share", "I recommend the application ZAVIKOM!", AppSettings::Links().ShareEn};
}

void ShareApp() { engine::ShareSheet::Show(AppShareRequest()); }
