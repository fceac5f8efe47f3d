#include "app/menu/LifehackScreen.h"

#include "app/look/Art.h"
#include "app/look/Shapes.h"
#include "app/menu/DetailScreens.h"
#include "app/menu/MenuStates.h"
#include "engine/gfx/RenderTexture.h"

using engine::Anchor;
namespace ui = engine::ui;
using namespace Look;

namespace {

// The video's pictures are scaled into a target of this size, the proportions of the tip
// videos.
constexpr int VIDEO_WIDTH = 1280, VIDEO_HEIGHT = 720;
// The download button and its words at the right of the title bar.
constexpr float DOWNLOAD_WIDTH = 440;

// What a lifehack without a cover shows: the friendly placeholder of the cards, or a warm
// plain ground while that picture is missing.
std::shared_ptr<engine::Texture> Placeholder() {
    if (auto sprite = ArtSprite("menu/card_placeholder.png")) return sprite->Texture;
    auto plain = PlainTexture(Palette::BUTTER);
    plain->Name = "lifehack placeholder";
    return plain;
}

}  // namespace

// The video in a dark frame as wide as the screen allows in the tip videos' proportions, and
// under it the play/pause button and the position slider; the two together in the middle.
void InstallLifehackScreen(MenuContext& menu) {
    auto screen = SubScreen(menu.Canvas, {.Name = "LifehackCanvas", .Back = BackButton::Shown,
                                          .TitleRight = MARGIN + DOWNLOAD_WIDTH + 20});
    auto& body = *screen.Body;

    auto frame = Panel(body, {.Name = "VideoFrame", .Color = Palette::INK, .At = ui::Place(Anchor::Center, {0, 83}, {1232, 693})});
    auto renderTexture = std::make_shared<engine::RenderTexture>(VIDEO_WIDTH, VIDEO_HEIGHT);
    renderTexture->Name = "lifehack video";
    const auto placeholder = Placeholder();
    auto& video = ui::RawImage(frame, {.Name = "Video", .Texture = placeholder, .PreserveAspect = true, .RaycastTarget = false,
                                       .At = ui::Stretch(14, 14, 14, 14)})
                      .Image;

    auto controls = ui::Rect(body, {.Name = "Controls", .At = ui::Place(Anchor::Center, {0, -357}, {1232, 150})});
    auto playPause = RoundButton(controls, {.Name = "PlayPauseButton", .Icon = "play", .Color = Palette::TANGERINE,
                                            .Diameter = 150, .Margin = 0.16f, .Anchor = Anchor::Left});
    auto slider = BigSlider(controls, "Slider", Palette::TANGERINE, ui::Place(Anchor::Left, {220, 0}, {980, 120}), 120);
    slider.Slider.MaxValue = 0;
    slider.Slider.Interactable = false;

    // Videos play from the server; nothing downloads them yet, so the button stays hidden.
    auto download = RoundButton(screen.Object, {.Name = "Download", .Icon = "download", .Color = Palette::TANGERINE,
                                                .Anchor = Anchor::TopRight, .Position = {-MARGIN, -BAR_TOP}});
    download.Object.SetActive(false);
    auto loading = ui::Text(screen.Object, {.Name = "LoadingText", .Text = "",
                                            .At = ui::Place(Anchor::TopRight, {-MARGIN, -BAR_TOP}, {DOWNLOAD_WIDTH, BAR_BUTTON}),
                                            .Style = Styles::HEADING.WithAlign(engine::TextAnchor::MiddleRight).WithBestFit()});

    auto& player = screen.Object.AddComponent<engine::VideoPlayer>();
    player.TargetTexture = renderTexture;

    auto& controller = screen.Object.AddComponent<LifehackScreenController>();
    controller.Title = &screen.Title;
    controller.Video = &video;
    controller.Player = &player;
    controller.RenderTexture = renderTexture;
    controller.PrevievTexture = placeholder;
    controller.Slider = &slider.Slider;
    controller.PlayPauseButton = &playPause.Object;
    controller.PlaySprite = IconSprite("play");
    controller.PauseSprite = IconSprite("pause");
    controller.Back = screen.Back;
    controller.Home = &screen.Home;
    controller.Download = &download.Object;
    controller.LoadingText = &loading.Text;
    controller.Music = &menu.Music;
    slider.Slider.OnPointerDown.Add(controller, [&controller] { controller.StartDragging(); });
    slider.Slider.OnPointerUp.Add(controller, [&controller] { controller.StopDragging(); });
    if (!LifehackScreenController::Instance) LifehackScreenController::Instance = &controller;

    auto& state = menu.AddState<LifehackBigState>();
    state.White = &menu.White;
    state.Canvas = &screen.Object;
    state.Home = &screen.Home;
    state.Back = screen.Back;
}
