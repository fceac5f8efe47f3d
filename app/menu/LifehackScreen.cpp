#include "app/menu/DetailLook.h"
#include "app/menu/DetailScreensBuild.h"
#include "engine/gfx/RenderTexture.h"

using engine::Anchor;
namespace ui = engine::ui;

namespace {

// The video's pictures are scaled into a target of this size, the proportions of the tip
// videos.
constexpr int VIDEO_WIDTH = 1280, VIDEO_HEIGHT = 720;

// What a lifehack without a cover shows: the friendly placeholder of the cards, or a warm
// plain ground while that picture is missing.
std::shared_ptr<engine::Texture> Placeholder() {
    if (auto sprite = ArtSprite("menu/card_placeholder.png")) return sprite->Texture;
    auto plain = std::make_shared<engine::Texture>(1, 1);
    plain->Fill(Palette::BUTTER);
    plain->Name = "lifehack placeholder";
    return plain;
}

}  // namespace

// The video in a dark frame as wide as the screen allows in the tip videos' proportions, and
// under it the play/pause button and the position slider; the two together in the middle.
LifehackScreenParts BuildLifehackScreen(engine::GameObject& menu) {
    auto screen = MenuChrome::SubScreen(menu, "LifehackCanvas", "", true);
    // The title leaves room on the right for the download button and its progress.
    const float titleLeft = 40 + 2 * MenuChrome::BAR_BUTTON + 24 + 32;
    engine::RectTransform::On(screen.Title.gameObject()).StretchTop(MenuChrome::BAR_BUTTON, 20, titleLeft, 500);

    auto frame = DetailLook::Card(screen.Body, "VideoFrame", Palette::DEEP_INK, ui::Place(Anchor::Center, {0, 85}, {1240, 698}));
    auto renderTexture = std::make_shared<engine::RenderTexture>(VIDEO_WIDTH, VIDEO_HEIGHT);
    renderTexture->Name = "lifehack video";
    auto video = DetailLook::Picture(frame, "Video", 14);
    const auto placeholder = Placeholder();
    video.Image.Texture = placeholder;

    auto controls = ui::Rect(screen.Body, {.Name = "Controls", .At = ui::Place(Anchor::Center, {0, -359}, {1240, 150})});
    auto playPause = DetailLook::RoundIconButton(controls, "PlayPauseButton", "icon_play.png", Palette::SUN,
                                                 ui::Place(Anchor::Left, {0, 0}, {150, 150}));
    auto slider = DetailLook::BigSlider(controls, "Slider", Palette::SUN, ui::Place(Anchor::Left, {220, 0}, {980, 120}), 120);
    slider.Slider.MaxValue = 0;
    slider.Slider.Interactable = false;

    // Videos play from the server; nothing downloads them yet, so the button stays hidden.
    auto download = MenuChrome::RoundButton(screen.Object, {.Name = "Download", .Icon = "icon_download.png", .Color = Palette::SUN,
                                                            .At = ui::Place(Anchor::TopRight, {-40, -20},
                                                                            {MenuChrome::BAR_BUTTON, MenuChrome::BAR_BUTTON})});
    download.Object.SetActive(false);
    auto loading = ui::Text(screen.Object, {.Name = "LoadingText", .Text = "",
                                            .At = ui::Place(Anchor::TopRight, {-40, -20}, {440, MenuChrome::BAR_BUTTON}),
                                            .Style = Styles::HEADING.WithAlign(engine::TextAnchor::MiddleRight).WithBestFit()});

    auto& player = screen.Object.AddComponent<engine::VideoPlayer>();
    player.TargetTexture = renderTexture;

    auto& controller = screen.Object.AddComponent<LifehackScreenController>();
    controller.Title = &screen.Title;
    controller.Video = &video.Image;
    controller.Player = &player;
    controller.RenderTexture = renderTexture;
    controller.PrevievTexture = placeholder;
    controller.Slider = &slider.Slider;
    controller.PlayPauseButton = &playPause.Object;
    controller.PlaySprite = ArtSprite("menu/icon_play.png");
    controller.PauseSprite = ArtSprite("menu/icon_pause.png");
    controller.Back = screen.Back;
    controller.Home = &screen.Home;
    controller.Download = &download.Object;
    controller.LoadingText = &loading.Text;
    slider.Slider.OnPointerDown.Add(controller, [&controller] { controller.StartDragging(); });
    slider.Slider.OnPointerUp.Add(controller, [&controller] { controller.StopDragging(); });
    if (!LifehackScreenController::Instance) LifehackScreenController::Instance = &controller;
    return {screen.Object, screen.Home, *screen.Back, controller};
}
