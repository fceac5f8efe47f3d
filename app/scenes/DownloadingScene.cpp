#include "app/content/DataDownloader.h"
#include "app/content/DownloadingStarter.h"
#include "app/look/Art.h"
#include "app/look/Shapes.h"
#include "app/scenes/SceneParts.h"

using engine::Anchor;
namespace ui = engine::ui;
using namespace Look;

// The start-up download screen: the logo of the language, the progress bar and the notice that
// shows while there is no connection. The content service lives on a root of its own, which it
// keeps across scene loads.
void BuildDownloadingScene(engine::Scene&) {
    engine::GameObject::Create("DataDownloader").AddComponent<DataDownloader>();

    auto& root = AppCanvas("Downloading");
    auto& starter = root.AddComponent<DownloadingStarter>();

    // Sky, sun and hills in one opaque picture: the screen is redrawn every frame while the
    // content loads, and one plain copy is the cheapest thing to draw.
    const auto sky = ArtSprite("download_background.png");
    ui::Image(root, {.Name = "Background", .Sprite = sky, .Color = sky ? Palette::WHITE : Palette::SKY, .At = ui::Stretch()});
    auto logo = ui::Image(root, {.Name = "Logo", .PreserveAspect = true, .At = ui::Place(Anchor::Center, {0, 170}, {1100, 330})});
    auto fill = ProgressBar(root, {.Name = "ProgressBar", .At = ui::Place(Anchor::Center, {0, -110}, {1100, 72})});
    ui::Text(root, {.Name = "Caption", .Text = ui::Key("download.loading"),
                    .At = ui::Place(Anchor::Center, {0, -200}, {1400, 70}), .Style = Styles::CAPTION});
    auto notice = NoConnectionNotice(root, "ErrorMessage", ui::Place(Anchor::Bottom, {0, 60}, {1500, 130}));

    starter.ErrorMessage = &notice.Object;
    starter.progress = &fill.Image;
    starter.logo = &logo.Image;
    starter.logo_en = ArtSprite("logo_en.png");
    starter.logo_ru = ArtSprite("logo_ru.png");
}
