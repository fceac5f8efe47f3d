#include "app/core/AppSettings.h"
#include "app/scenes/SceneParts.h"
#include "engine/gfx/Texture.h"
#include "engine/log/Log.h"

namespace ui = engine::ui;

engine::GameObject& AppCanvas(const std::string& name) {
    return ui::Canvas({.Name = name, .Mode = engine::ScaleMode::Expand}).Object;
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

ui::ImageParts NoConnectionNotice(engine::GameObject& parent, const std::string& name, ui::Placement at) {
    auto notice = ui::Image(parent, {.Name = name, .Color = Palette::BERRY, .Radius = Corners::PANEL, .At = at});
    ui::Text(notice, {.Name = "Text", .Text = ui::Key("download.noConnection"), .At = ui::Stretch(30, 10, 30, 10),
                      .Style = Styles::NOTICE});
    notice.Object.SetActive(false);
    return notice;
}
