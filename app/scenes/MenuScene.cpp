#include "app/content/DataDownloader.h"
#include "app/scenes/SceneParts.h"
#include "app/storage/MediaStorage.h"
#include "engine/l10n/LocalizedText.h"
#include "engine/ui/Widgets.h"

using engine::Anchor;
using engine::RectTransform;
using engine::Widgets;

// The menu scene: the menu background from the content and the no-connection notice.
void BuildMenuScene(engine::Scene&) {
    auto& root = AppCanvas("Menu");
    auto& background = Widgets::Image("Background", root, Palette::SKY);
    RectTransform::On(background.gameObject()).Stretch();
    if (auto* downloader = DataDownloader::Instance.Get(); downloader && !downloader->BackgroundImage.empty()) {
        if (auto texture = MediaStorage::GetImage(downloader->BackgroundImage)) {
            background.Sprite = engine::Sprite::Create(texture);
            background.Color = Palette::WHITE;
        }
    }

    auto& notice = Widgets::Image("NoInternet", root, Palette::BERRY, 40);
    RectTransform::On(notice.gameObject()).Place(Anchor::Top, {0, -40}, {1500, 120});
    auto& text = Widgets::Label("Text", notice.gameObject(), "", 40, Palette::WHITE);
    text.gameObject().AddComponent<engine::LocalizedText>().Key = "download.noConnection";
    RectTransform::On(text.gameObject()).Stretch(30, 10, 30, 10);
    notice.gameObject().SetActive(!DataDownloader::InternetConnection);
}
