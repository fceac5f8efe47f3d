/*
 * Finds the shipped files and turns the pictures among them into sprites. PrefetchArt starts
 * decodes on other threads and parks their futures in one map; ArtSprite looks for a live texture
 * in a second map, then for a parked future, and otherwise decodes on the spot. The decoding
 * threads touch neither map, so the maps have no lock and both functions must be called from the
 * same thread.
 */
#include "app/look/Art.h"

#include <future>
#include <map>

#include "engine/log/Log.h"

std::filesystem::path ShippedDir(const char* name) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A program at /opt/z/bin/app looks for /opt/z/bin/assets, then for
        // /opt/z/share/zavikom/assets.
        for (auto dir : {exe.parent_path() / name, exe.parent_path().parent_path() / "share" / "zavikom" / name})
            if (std::filesystem::is_directory(dir, ec)) return dir;
    }
    return std::filesystem::path(ZAVIKOM_SOURCE_DIR) / name;
}

std::filesystem::path AssetsDir() { return ShippedDir("assets"); }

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

std::filesystem::path ArtPath(const std::string& file) { return AssetsDir() / "art" / file; }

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
    for (const auto& file : files)
        if (!Prefetched().count(file))
            Prefetched().emplace(file, std::async(std::launch::async, Decode, ArtPath(file), ART_MAX_SIZE));
}

std::shared_ptr<engine::Sprite> ArtSprite(const std::string& file, int maxSize) {
    // Both maps hold pictures decoded at ART_MAX_SIZE, so a request for another size has to go
    // past them.
    const bool shared = maxSize == ART_MAX_SIZE;
    if (shared)
        if (auto texture = Shown()[file].lock()) return engine::Sprite::Create(texture);
    Decoded decoded;
    auto it = Prefetched().find(file);
    if (it != Prefetched().end() && shared) {
        // Waits here if the decode is still running. A future gives its result once, so its entry
        // goes; after a failed decode the next call reads the file again.
        decoded = it->second.get();
        Prefetched().erase(it);
    } else {
        decoded = Decode(ArtPath(file), maxSize);
    }
    if (!decoded.Texture) {
        engine::Log::Error("art {0} is missing: {1}", file, decoded.Error);
        return nullptr;
    }
    if (shared) Shown()[file] = decoded.Texture;
    return engine::Sprite::Create(decoded.Texture);
}

std::string IconFile(std::string_view name) { return "menu/icon_" + std::string(name) + ".png"; }

std::shared_ptr<engine::Sprite> IconSprite(std::string_view name) {
    return name.empty() ? nullptr : ArtSprite(IconFile(name));
}

std::shared_ptr<engine::Texture> PlainTexture(engine::Color color) {
    auto texture = std::make_shared<engine::Texture>(1, 1);
    texture->SetPixel(0, 0, color);
    texture->Apply();
    return texture;
}
