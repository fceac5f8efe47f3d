#include "app/menu/ItemCards.h"

#include "app/content/Content.h"
#include "app/core/Utils.h"
#include "app/menu/DetailScreens.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"

using engine::Log;

namespace {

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

void CardCaption::Awake() {
    std::string name = gameObject().Name();
    if (!KeyPrefix.empty()) {
        // A key the tables lack comes back as itself.
        const std::string key = KeyPrefix + name;
        if (std::string translated = engine::Localization::Text(key); translated != key) name = std::move(translated);
    }
    Caption->SetText(Utils::Truncate(name, CARD_TITLE_CHARS));
}
