#include "app/core/AppSettings.h"
#include "app/scenes/SceneParts.h"
#include "engine/gfx/Texture.h"
#include "engine/log/Log.h"
#include "engine/ui/Widgets.h"

engine::GameObject& AppCanvas(const std::string& name) {
    auto& root = engine::Widgets::Canvas(name);
    root.GetComponent<engine::Canvas>()->Mode = engine::ScaleMode::Expand;
    return root;
}

std::shared_ptr<engine::Sprite> ArtSprite(const std::string& file, int maxSize) {
    std::string error;
    auto texture = engine::Texture::LoadFromFile(AppSettings::AssetsDir() / "art" / file, maxSize, error);
    if (!texture) {
        engine::Log::Error("art {0} is missing: {1}", file, error);
        return nullptr;
    }
    return engine::Sprite::Create(texture);
}
