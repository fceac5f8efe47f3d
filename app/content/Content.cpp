/*
 * Answers the screens' content queries from the one DataDownloader instance, looked up afresh for
 * each query. Lists come back as references to the service's own fields. Pictures and sounds take
 * two steps: the record's id finds a server path in one of the service's tables, and MediaStorage
 * turns that path into a texture or clip. Without a service, or without a table entry, the answer
 * is an empty or null value.
 */
#include "app/content/Content.h"

#include "app/content/DataDownloader.h"
#include "app/storage/MediaStorage.h"

namespace {

// The content service holds the tables; without it (a menu opened on its own) there is no
// content, which every screen shows as empty lists.
DataDownloader* Service() { return DataDownloader::Instance.Get(); }

template <class T>
const Kerrow::List<T>& ListOf(Kerrow::List<T> DataDownloader::*list) {
    // Static because the function returns a reference: the empty list must outlive the call. There
    // is one for each record type.
    static const Kerrow::List<T> none;
    auto* service = Service();
    return service ? service->*list : none;
}

template <class Table, class Key>
std::shared_ptr<engine::Texture> PictureIn(Table DataDownloader::*table, const Key& key) {
    auto* service = Service();
    if (!service) return nullptr;
    auto it = (service->*table).find(key);
    if (it == (service->*table).end()) return nullptr;
    return MediaStorage::GetImage(it->second);
}

template <class Table>
std::shared_ptr<engine::Texture> PictureIn(Table DataDownloader::*table, const Kerrow::Text& id) {
    // A Text id matches both templates and this more specialised one wins; it unwraps the id for
    // the lookup above. Mat ids are plain integers and go straight there.
    return id ? PictureIn(table, *id) : nullptr;
}

}  // namespace

// The reference is to the live list, which Clear resets and a new run fills again, so it should
// not be held across a download.
const Kerrow::List<Kerrow::Game>& Content::Games() { return ListOf(&DataDownloader::GamesData); }
const Kerrow::List<Kerrow::Lifehack>& Content::Lifehacks() { return ListOf(&DataDownloader::Lifehacks); }
const Kerrow::List<Kerrow::Exercise>& Content::Exercises() { return ListOf(&DataDownloader::Exercises); }
const Kerrow::List<Kerrow::Mat>& Content::Mats() { return ListOf(&DataDownloader::Mats); }

std::shared_ptr<engine::Texture> Content::Picture(const Kerrow::Game& game) { return PictureIn(&DataDownloader::GmToIcon, game.id); }
std::shared_ptr<engine::Texture> Content::Picture(const Kerrow::Lifehack& lifehack) {
    return PictureIn(&DataDownloader::LhToIcon, lifehack.id);
}
std::shared_ptr<engine::Texture> Content::Picture(const Kerrow::Exercise& exercise) {
    return PictureIn(&DataDownloader::ExToIcon, exercise.id);
}
std::shared_ptr<engine::Texture> Content::Picture(const Kerrow::Mat& mat) { return PictureIn(&DataDownloader::MatToIcon, mat.id); }
std::shared_ptr<engine::Texture> Content::Cover(const Kerrow::Lifehack& lifehack) {
    return PictureIn(&DataDownloader::LhToCover, lifehack.id);
}

std::optional<std::vector<Kerrow::Text>> Content::Photos(const Kerrow::Exercise& exercise) {
    auto* service = Service();
    if (!service || !exercise.id) return std::nullopt;
    auto it = service->ExToPhotos.find(*exercise.id);
    // An entry with no photos counts as none, so a returned vector has at least one element. It is
    // a copy, unaffected by a later Clear.
    if (it == service->ExToPhotos.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

std::shared_ptr<engine::Texture> Content::Image(const Kerrow::Text& path) { return MediaStorage::GetImage(path); }
std::shared_ptr<engine::Texture> Content::Blank() { return MediaStorage::GetImage(std::string()); }

std::shared_ptr<engine::AudioClip> Content::Sound(const Kerrow::Mat& mat) {
    auto* service = Service();
    if (!service) return nullptr;
    auto it = service->MatToAudio.find(mat.id);
    return it == service->MatToAudio.end() ? nullptr : MediaStorage::GetAudio(it->second);
}

std::string Content::Background() {
    auto* service = Service();
    return service ? service->BackgroundImage : std::string();
}

std::optional<std::string> Content::SceneOf(const std::string& gameName) {
    auto* service = Service();
    if (!service) return std::nullopt;
    auto it = service->GameScenes.find(gameName);
    if (it == service->GameScenes.end()) return std::nullopt;
    return it->second;
}

// The flag is static, so it can be read without a service; it is true until a check has failed.
bool Content::Connected() { return DataDownloader::InternetConnection; }
