#include "app/core/AppSettings.h"
#include "app/scenes/SceneParts.h"
#include "engine/gfx/Texture.h"
#include "engine/log/Log.h"

std::shared_ptr<engine::Sprite> ArtSprite(const std::string& file, int maxSize) {
    std::string error;
    auto texture = engine::Texture::LoadFromFile(AppSettings::AssetsDir() / "art" / file, maxSize, error);
    if (!texture) {
        engine::Log::Error("art {0} is missing: {1}", file, error);
        return nullptr;
    }
    return engine::Sprite::Create(texture);
}
