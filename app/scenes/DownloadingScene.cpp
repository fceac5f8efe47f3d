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

    auto& background = Widgets::Image("Background", root, Palette::SKY);
    RectTransform::On(background.gameObject()).Stretch();
    // Two soft hills along the bottom.
    struct HillSpec {
        const char* name;
        engine::Color color;
        engine::Vec2 position, size;
    } hills[] = {{"HillBack", engine::Color::Rgb(0x9ADFA8), {520, -330}, {1900, 760}},
                 {"HillFront", Palette::GRASS, {-480, -380}, {2100, 760}}};
    for (auto& h : hills) {
        auto& hill = Widgets::Image(h.name, root, h.color);
        hill.Sprite = engine::Sprite::Circle(256);
        RectTransform::On(hill.gameObject()).Place(Anchor::Bottom, h.position, h.size);
    }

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
