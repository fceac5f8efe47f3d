#include "app/games/AnimalController.h"

#include "app/core/GameData.h"
#include "engine/l10n/Localization.h"

namespace {

const std::shared_ptr<engine::AudioClip>& ForLanguage(const std::shared_ptr<engine::AudioClip>& en,
                                                      const std::shared_ptr<engine::AudioClip>& ru) {
    return GameData::Language() == engine::SystemLanguage::Russian ? ru : en;
}

// Hidden ones too: a panel waits hidden until its animal is picked.
void CollectMats(const engine::GameObject& object, std::vector<engine::Ref<MatController>>& out) {
    for (auto* mat : object.GetComponents<MatController>()) out.emplace_back(mat);
    for (const auto& child : object.Children()) CollectMats(*child, out);
}

}  // namespace

const std::shared_ptr<engine::AudioClip>& AnimalController::SayChoose() const { return ForLanguage(SayChoose_en, SayChoose_ru); }
const std::shared_ptr<engine::AudioClip>& AnimalController::SayBefore() const { return ForLanguage(SayBefore_en, SayBefore_ru); }
const std::shared_ptr<engine::AudioClip>& AnimalController::SayAfter() const { return ForLanguage(SayAfter_en, SayAfter_ru); }

void AnimalController::Start() {
    _ac = gameObject().GetComponentInChildren<engine::Animator>(true);
    Mats.clear();
    CollectMats(gameObject(), Mats);
    for (const auto& mat : Mats) {
        if (!mat->Button) continue;
        // The controller is read at the press: it sets itself when it starts, which may be after
        // this animal started; a touch before it has nobody to go to.
        mat->Button->OnClick.Add(*this, [this, mat] {
            if (mat && controller) controller->MatClicked(*mat, *this);
        });
    }
}

void AnimalController::OnTouch() {
    if (controller) controller->AnimalClicked(*this);
}

void AnimalController::Nope() {
    if (_ac) _ac->SetTrigger(_incorrect);
}
