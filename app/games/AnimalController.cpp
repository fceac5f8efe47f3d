#include "app/games/AnimalController.h"

#include "app/core/GameData.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/l10n/Localization.h"
#include "engine/tween/Tween.h"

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
    // Every touch is seen at once, whatever the game makes of it (it may be busy with another
    // animal on its way back): a done animal hops for joy, one still to play gives a small hop.
    if (_done)
        Cheer();
    else
        Hint();
    if (controller) controller->AnimalClicked(*this);
}

void AnimalController::ShowDone() {
    if (_done) return;
    _done = true;
    if (_ac)
        if (auto* body = _ac->gameObject().GetComponent<engine::SpriteRenderer>()) body->Color = DoneTint;
    if (DoneMark) {
        // The star pops up over its head.
        engine::GameObject& mark = *DoneMark;
        const engine::Vec2 size = mark.transform.LocalScale;
        mark.transform.LocalScale = size * 0.2f;
        mark.SetActive(true);
        engine::Tweens::ScaleLocal(mark, size, 0.35f).SetEase(engine::Ease::OutBack);
    }
}

void AnimalController::Brighten() {
    if (_ac)
        if (auto* body = _ac->gameObject().GetComponent<engine::SpriteRenderer>()) body->Color = {};
}

void AnimalController::Cheer() { PlayWhenIdle(HAPPY); }

void AnimalController::Hint() { PlayWhenIdle(HINT); }

void AnimalController::PlayWhenIdle(const char* state) {
    if (!_ac) return;
    const std::string& now = _ac->CurrentState();
    if (now == "idle" || now == HAPPY || now == HINT) _ac->Play(state);
}

void AnimalController::Nope() {
    if (_ac) _ac->SetTrigger(_incorrect);
}
