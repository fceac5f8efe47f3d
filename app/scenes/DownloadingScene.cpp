#include "app/content/DataDownloader.h"
#include "app/core/DownloadingStarter.h"
#include "app/scenes/SceneParts.h"
#include "engine/l10n/LocalizedText.h"
#include "engine/ui/Widgets.h"

using engine::Anchor;
using engine::RectTransform;
using engine::Widgets;

// The start-up download screen: the logo of the language, the progress bar and the notice that
// shows while there is no connection. The content service lives on a root of its own, which it
// keeps across scene loads.
void BuildDownloadingScene(engine::Scene&) {
    engine::GameObject::Create("DataDownloader").AddComponent<DataDownloader>();

    auto& root = AppCanvas("Downloading");
    auto& starter = root.AddComponent<DownloadingStarter>();

    // Sky, sun and hills in one opaque picture: the screen is redrawn every frame while the
    // content loads, and one plain copy is the cheapest thing to draw.
    auto& background = Widgets::Image("Background", root, Palette::SKY);
    if (auto art = ArtSprite("download_background.png")) {
        background.Sprite = art;
        background.Color = Palette::WHITE;
    }
    RectTransform::On(background.gameObject()).Stretch();

    auto& logo = Widgets::Image("Logo", root, Palette::WHITE);
    logo.PreserveAspect = true;
    RectTransform::On(logo.gameObject()).Place(Anchor::Center, {0, 170}, {1100, 330});

    auto& track = Widgets::Image("ProgressBar", root, Palette::WHITE, 36);
    RectTransform::On(track.gameObject()).Place(Anchor::Center, {0, -110}, {1100, 72});
    auto& fill = Widgets::Image("Fill", track.gameObject(), Palette::SUN, 28);
    fill.Type = engine::ImageType::Filled;
    fill.FillAmount = 0;
    RectTransform::On(fill.gameObject()).Stretch(10, 10, 10, 10);

    auto& caption = Widgets::Label("Caption", root, "", 44, Palette::INK);
    caption.gameObject().AddComponent<engine::LocalizedText>().Key = "download.loading";
    RectTransform::On(caption.gameObject()).Place(Anchor::Center, {0, -200}, {1400, 70});

    auto& notice = Widgets::Image("ErrorMessage", root, Palette::BERRY, 40);
    RectTransform::On(notice.gameObject()).Place(Anchor::Bottom, {0, 60}, {1500, 130});
    auto& noticeText = Widgets::Label("Text", notice.gameObject(), "", 40, Palette::WHITE);
    noticeText.gameObject().AddComponent<engine::LocalizedText>().Key = "download.noConnection";
    RectTransform::On(noticeText.gameObject()).Stretch(30, 10, 30, 10);
    notice.gameObject().SetActive(false);

    starter.ErrorMessage = &notice.gameObject();
    starter.progress = &fill;
    starter.logo = &logo;
    starter.logo_en = ArtSprite("logo_en.png");
    starter.logo_ru = ArtSprite("logo_ru.png");
}
