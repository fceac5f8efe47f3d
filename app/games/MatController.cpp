#include "app/games/MatController.h"

#include "app/core/GameData.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"

using engine::Log;

// MatLocalController

void MatLocalController::Awake() {
    for (const auto& entry : _sounds) _soundsD.emplace(entry.Language, entry.Sound);
}

std::shared_ptr<engine::AudioClip> MatLocalController::GetClip(int lang) const {
    if (auto it = _soundsD.find(lang); it != _soundsD.end()) return it->second;
    if (auto it = _soundsD.find(engine::SystemLanguage::English); it != _soundsD.end()) return it->second;
    Log::Error("Smth went wrong in mat localization");
    return nullptr;
}

// MatController

void MatController::Awake() { _image = gameObject().GetComponent<engine::Image>(); }

std::shared_ptr<engine::AudioClip> MatController::Sound() const {
    auto* local = gameObject().GetComponent<MatLocalController>();
    if (!local) {
        Log::Error("MatLocalController is null");
        return nullptr;
    }
    return local->GetClip(GameData::Language());
}

void MatController::SetInactive() {
    Button->SetEnabled(false);
    _image->Color = Disabled;
}
