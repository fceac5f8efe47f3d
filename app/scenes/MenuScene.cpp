#include "app/content/DataDownloader.h"
#include "app/scenes/SceneParts.h"
#include "app/storage/MediaStorage.h"

using engine::Anchor;
namespace ui = engine::ui;

// The menu scene: the menu background from the content and the no-connection notice.
void BuildMenuScene(engine::Scene&) {
    std::shared_ptr<engine::Sprite> picture;
    if (auto* downloader = DataDownloader::Instance.Get(); downloader && !downloader->BackgroundImage.empty())
        if (auto texture = MediaStorage::GetImage(downloader->BackgroundImage)) picture = engine::Sprite::Create(texture);

    auto& root = AppCanvas("Menu");
    ui::Image(root, {.Name = "Background", .Sprite = picture, .Color = picture ? Palette::WHITE : Palette::SKY,
                     .At = ui::Stretch()});
    auto notice = NoConnectionNotice(root, "NoInternet", ui::Place(Anchor::Top, {0, -40}, {1500, 120}));
    notice.Object.SetActive(!DataDownloader::InternetConnection);
}
