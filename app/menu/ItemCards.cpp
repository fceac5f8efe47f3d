#include "app/menu/ItemCards.h"

#include <cmath>
#include <numbers>

#include "app/content/Content.h"
#include "app/core/Utils.h"
#include "app/menu/DetailScreens.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

using engine::GameObject;
using engine::Log;

namespace {

// The soon card's answer: how far the card shakes to each side (canvas units) and how many
// times, and how much bigger the ribbon grows at the top of its hop.
constexpr float SHAKE = 18;
constexpr float SHAKES = 2.5f;
constexpr float HOP = 0.22f;

// A record the content has no picture for keeps the template's.
void ShowPicture(engine::RawImage& icon, std::shared_ptr<engine::Texture> picture) {
    if (picture) icon.Texture = std::move(picture);
}

}  // namespace

void ExerciseItemController::SetInfo(const Kerrow::Exercise* ex) {
    if (!ex) {
        Log::Error("Exercise is null");
        return;
    }
    info = *ex;
    ShowPicture(*icon, Content::Picture(*ex));
    title->SetText(Utils::Truncate(ex->name.value_or(""), CARD_TITLE_CHARS));
    button->OnClick.Add(*this, [this] { ExerciseScreenController::Instance->UpdateInfo(&*info); });
}

void LifehackItemController::SetInfo(const Kerrow::Lifehack* hack) {
    if (!hack) {
        Log::Error("Lifehack is null");
        return;
    }
    info = *hack;
    ShowPicture(*icon, Content::Picture(*hack));
    title->SetText(Utils::Truncate(hack->name.value_or(""), CARD_TITLE_CHARS));
    button->OnClick.Add(*this, [this] { LifehackScreenController::Instance->UpdateInfo(&*info); });
}

void MatItemController::SetInfo(const Kerrow::Mat* mat) {
    if (!mat) {
        Log::Error("mat is null");
        return;
    }
    info = *mat;
    ShowPicture(*Icon, Content::Picture(*mat));
    Clip = Content::Sound(*mat);
    Button->OnClick.Add(*this, [this] { MatScreenController::Instance->UpdateInfo(&*info); });
}

void SoonCard::Awake() {
    Button->OnClick.Add(*this, [this] { Answer(); });
}

void SoonCard::Answer() {
    using engine::Tweens;
    GameObject& card = gameObject();
    GameObject& ribbon = *Ribbon;
    // A tap during the answer starts it again from rest.
    Tweens::Kill(card);
    Tweens::Kill(ribbon);
    card.transform.LocalPosition = {};
    ribbon.transform.LocalScale = {1, 1};
    // Side to side, dying away: "not yet". In real time, whatever the game clock does.
    Tweens::Value(card, 0, 1, ANSWER_SECONDS, [&card](float t) {
        card.transform.LocalPosition.x = SHAKE * std::sin(t * SHAKES * 2 * std::numbers::pi_v<float>) * (1 - t);
    }).SetUnscaled();
    Tweens::Value(ribbon, 0, 1, ANSWER_SECONDS, [&ribbon](float t) {
        const float grown = 1 + HOP * std::sin(t * std::numbers::pi_v<float>);
        ribbon.transform.LocalScale = {grown, grown};
    }).SetUnscaled();
}

void CardCaption::Awake() {
    std::string name = gameObject().Name();
    if (!KeyPrefix.empty()) {
        // A key the tables lack comes back as itself.
        const std::string key = KeyPrefix + name;
        if (std::string translated = engine::Localization::Text(key); translated != key) name = std::move(translated);
    }
    Caption->SetText(Utils::Truncate(name, CARD_TITLE_CHARS));
}
