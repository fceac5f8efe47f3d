/*
 * Loads the app's pictures and builds two shared screen parts. PrefetchArt starts decoding on
 * other threads; ArtSprite then takes a picture from those still on show, from a prefetch, or from
 * disk, in that order. The two maps have no lock, so both functions have to be called from the
 * same thread.
 */
#include <future>
#include <map>

#include "app/core/AppSettings.h"
#include "app/scenes/SceneParts.h"
#include "engine/gfx/Texture.h"
#include "engine/log/Log.h"

namespace ui = engine::ui;

engine::GameObject& AppCanvas(const std::string& name) {
    return ui::Canvas({.Name = name, .Mode = engine::ScaleMode::Expand}).Object;
}

namespace {

struct Decoded {
    std::shared_ptr<engine::Texture> Texture;
    std::string Error;
};

Decoded Decode(const std::filesystem::path& path, int maxSize) {
    Decoded out;
    out.Texture = engine::Texture::LoadFromFile(path, maxSize, out.Error);
    return out;
}

std::filesystem::path ArtPath(const std::string& file) { return AppSettings::AssetsDir() / "art" / file; }

// Pictures being decoded ahead of the scenes that show them, by file name.
std::map<std::string, std::future<Decoded>>& Prefetched() {
    static std::map<std::string, std::future<Decoded>> prefetched;
    return prefetched;
}

// Pictures on show, shared by the sprites that show them while any does.
std::map<std::string, std::weak_ptr<engine::Texture>>& Shown() {
    static std::map<std::string, std::weak_ptr<engine::Texture>> shown;
    return shown;
}

}  // namespace

void PrefetchArt(const std::vector<std::string>& files) {
    // A name still waiting to be collected is skipped, so a repeated file is decoded once.
    for (const auto& file : files)
        if (!Prefetched().count(file))
            Prefetched().emplace(file, std::async(std::launch::async, Decode, ArtPath(file), ART_MAX_SIZE));
}

std::shared_ptr<engine::Sprite> ArtSprite(const std::string& file, int maxSize) {
    // Both maps are keyed by file name alone, so only pictures of the standard size may use them;
    // another size is decoded anew each time.
    const bool shared = maxSize == ART_MAX_SIZE;
    if (shared)
        if (auto texture = Shown()[file].lock()) return engine::Sprite::Create(texture);
    Decoded decoded;
    auto it = Prefetched().find(file);
    if (it != Prefetched().end() && shared) {
        // Waits if the decoding is still running. A future gives its result only once, so the
        // entry is removed straight away.
        decoded = it->second.get();
        Prefetched().erase(it);
    } else {
        decoded = Decode(ArtPath(file), maxSize);
    }
    if (!decoded.Texture) {
        engine::Log::Error("art {0} is missing: {1}", file, decoded.Error);
        return nullptr;
    }
    // Held weakly: the texture is freed with its last user, and a later call loads it again.
    if (shared) Shown()[file] = decoded.Texture;
    return engine::Sprite::Create(decoded.Texture);
}

ui::ImageParts NoConnectionNotice(engine::GameObject& parent, const std::string& name, ui::Placement at) {
    auto notice = ui::Image(parent, {.Name = name, .Color = Palette::BERRY, .Radius = Corners::PANEL, .At = at});
    ui::Text(notice, {.Name = "Text", .Text = ui::Key("download.noConnection"), .At = ui::Stretch(30, 10, 30, 10),
                      .Style = Styles::NOTICE});
    notice.Object.SetActive(false);
    return notice;
}
