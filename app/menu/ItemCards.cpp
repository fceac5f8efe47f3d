#include "app/menu/ItemCards.h"

#include "app/content/DataDownloader.h"
#include "app/core/Utils.h"
#include "app/menu/DetailScreens.h"
#include "app/storage/MediaStorage.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"

using engine::Log;

namespace {

DataDownloader* Content() {
    if (!DataDownloader::Instance) Log::Error("DataDownloader is null");
    return DataDownloader::Instance.Get();
}

// The picture the table names for `id`, or nothing: a record the table does not know keeps the
// template's picture.
template <class Table, class Key>
std::shared_ptr<engine::Texture> PictureOf(const Table& table, const Key& id) {
    auto it = table.find(id);
    if (it == table.end()) return nullptr;
    return MediaStorage::GetImage(it->second);
}

template <class Screen, class Record>
void Open(const char* screenName, const Record& record) {
    if (!Screen::Instance) {
        Log::Error("{} is null", screenName);
        return;
    }
    Screen::Instance->UpdateInfo(&record);
}

}  // namespace

void ExerciseItemController::SetInfo(const Kerrow::Exercise* ex) {
    if (!ex) {
        Log::Error("Exercise is null");
        return;
    }
    info = *ex;
    if (auto* content = Content(); content && ex->id && icon)
        if (auto picture = PictureOf(content->ExToIcon, *ex->id)) icon->Texture = picture;
    if (title) title->SetText(Utils::Truncate(ex->name.value_or(""), CARD_TITLE_CHARS));
    if (!button) {
        Log::Error("button is null");
        return;
    }
    button->OnClick.Add(*this, [this] { Open<ExerciseScreenController>("ExerciseScreenController", *info); });
}

void LifehackItemController::SetInfo(const Kerrow::Lifehack* hack) {
    if (!hack) {
        Log::Error("Lifehack is null");
        return;
    }
    info = *hack;
    if (auto* content = Content(); content && hack->id && icon)
        if (auto picture = PictureOf(content->LhToIcon, *hack->id)) icon->Texture = picture;
    if (title) title->SetText(Utils::Truncate(hack->name.value_or(""), CARD_TITLE_CHARS));
    if (!button) {
        Log::Error("button is null");
        return;
    }
    button->OnClick.Add(*this, [this] { Open<LifehackScreenController>("LifehackScreenController", *info); });
}

void MatItemController::SetInfo(const Kerrow::Mat* mat) {
    if (!mat) {
        Log::Error("mat is null");
        return;
    }
    info = *mat;
    if (auto* content = Content()) {
        if (Icon)
            if (auto picture = PictureOf(content->MatToIcon, mat->id)) Icon->Texture = picture;
        if (auto it = content->MatToAudio.find(mat->id); it != content->MatToAudio.end())
            Clip = MediaStorage::GetAudio(it->second);
    }
    if (!Button) {
        Log::Error("Button is null");
        return;
    }
    Button->OnClick.Add(*this, [this] { Open<MatScreenController>("MatScreenController", *info); });
}

void CardCaption::Awake() {
    if (!Caption) return;
    std::string name = gameObject().Name();
    if (!KeyPrefix.empty()) {
        // A key the tables lack comes back as itself.
        const std::string key = KeyPrefix + name;
        if (std::string translated = engine::Localization::Text(key); translated != key) name = std::move(translated);
    }
    Caption->SetText(Utils::Truncate(name, CARD_TITLE_CHARS));
}
