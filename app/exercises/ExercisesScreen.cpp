#include "app/exercises/ExercisesScreen.h"

#include "app/exercises/ExerciseSteps.h"
#include "app/exercises/ExercisesState.h"
#include "app/look/Art.h"
#include "app/look/Shapes.h"
#include "app/menu/MenuStates.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"

using engine::Anchor;
using engine::GameObject;
namespace ui = engine::ui;
using namespace Look;

namespace {

// The video is shown at its own size on the reference screen, so that at 1920 × 1080 each
// of its pictures goes to the screen without scaling; the frame around it is a little larger.
constexpr int VIDEO_WIDTH = 1280, VIDEO_HEIGHT = 720;
constexpr float FRAME_BORDER = 8;
constexpr float FRAME_WIDTH = VIDEO_WIDTH + 2 * FRAME_BORDER, FRAME_HEIGHT = VIDEO_HEIGHT + 2 * FRAME_BORDER;
constexpr float GAP = 32;
constexpr float STEP_HEIGHT = 140;
constexpr float PREVIEW_WIDTH = 160, PREVIEW_HEIGHT = 90;
// The transport over the video: the round buttons in its middle, the slider along its foot.
constexpr float PLAY_BUTTON = 180, STEP_BUTTON = 140;
constexpr float SLIDER_WIDTH = 1200, SLIDER_HEIGHT = 96;

}  // namespace

engine::Template TimingButtonTemplate() {
    // Shown for a step whose picture is missing.
    auto placeholder = ArtSprite("menu/card_placeholder.png");
    return engine::Template("TimingButton", [placeholder](GameObject& parent) -> GameObject& {
        // The row's own image is the highlight of the step that plays (clear until then).
        auto row = ui::Button(parent, {.Name = "TimingButton", .Color = Palette::CLEAR, .Radius = Corners::BUTTON,
                                       .At = ui::Size({480, STEP_HEIGHT}),
                                       .Style = Styles::BUTTON.WithSize(34).WithMinSize(32).WithAlign(engine::TextAnchor::MiddleLeft),
                                       .LabelName = "Title", .LabelAt = ui::Stretch(12 + PREVIEW_WIDTH + 8 + 16, 8, 10, 8)});
        row.Label.Wrap = true;
        auto frame = ui::Image(row, {.Name = "PreviewFrame", .Color = Palette::BUTTER, .Radius = Corners::PICTURE / 2,
                                     .RaycastTarget = false,
                                     .At = ui::Place(Anchor::Left, {12, 0}, {PREVIEW_WIDTH + 8, PREVIEW_HEIGHT + 8})});
        auto preview = ui::Image(frame, {.Name = "Preview", .Sprite = placeholder, .PreserveAspect = true, .RaycastTarget = false,
                                         .At = ui::Stretch(4, 4, 4, 4)});
        auto& button = row.Object.AddComponent<TimingButton>();
        button.preview = &preview.Image;
        button.localization = &row.Label.gameObject().AddComponent<engine::LocalizedText>();
        return row.Object;
    });
}

void InstallExercisePlayer(MenuContext& menu) {
    auto screen = SubScreen(menu.Canvas, {.Name = "ExercisesCanvas", .Title = ui::Key("menu.exercises.title"),
                                          .Back = BackButton::Shown});
    auto& body = *screen.Body;

    // The video in its dark frame, top left of the body.
    auto frame = Panel(body, {.Name = "VideoFrame", .Color = Palette::INK,
                              .At = ui::Place(Anchor::TopLeft, {0, 0}, {FRAME_WIDTH, FRAME_HEIGHT})});
    auto texture = std::make_shared<engine::Texture>(VIDEO_WIDTH, VIDEO_HEIGHT);
    texture->Name = "exercise video";
    ui::RawImage(frame, {.Name = "Video", .Texture = texture, .RaycastTarget = false,
                         .At = ui::Stretch(FRAME_BORDER, FRAME_BORDER, FRAME_BORDER, FRAME_BORDER)});
    // Without its video the frame says so, beside the app's hedgehog.
    auto message = ui::Rect(frame, {.Name = "Message", .At = ui::Stretch(FRAME_BORDER, FRAME_BORDER, FRAME_BORDER, FRAME_BORDER)});
    ui::Image(message, {.Name = "Mascot", .Sprite = ArtSprite("menu/mascot.png"), .PreserveAspect = true, .RaycastTarget = false,
                        .At = ui::Place(Anchor::Left, {60, 0}, {360, 360})});
    ui::Text(message, {.Name = "Text", .Text = ui::Key("menu.exercises.missing"), .At = ui::Place(Anchor::Right, {-60, 0}, {760, 400}),
                       .Style = Styles::READING.WithColor(Palette::WHITE).WithAlign(engine::TextAnchor::MiddleLeft).WithSize(48)});
    // A tap anywhere on the video brings the transport back; the transport lies over it.
    auto tap = ui::Button(frame, {.Name = "VideoTap", .Color = Palette::CLEAR, .Radius = 0, .Tints = {.Pressed = {1, 1, 1, 1}},
                                  .At = ui::Stretch()});

    auto controls = ui::Rect(frame, {.Name = "Controls", .At = ui::Stretch(FRAME_BORDER, FRAME_BORDER, FRAME_BORDER, FRAME_BORDER)});
    ui::Image(controls, {.Name = "Shade", .Color = Palette::VIDEO_SHADE, .RaycastTarget = false,
                         .At = ui::Place(Anchor::Bottom, {0, 0}, {VIDEO_WIDTH, 150})});
    auto transport = [&](const char* name, const char* icon, engine::Color color, float x, float size) {
        return &RoundButton(controls, {.Name = name, .Icon = icon, .Color = color, .Diameter = size, .Margin = 0.16f,
                                       .Position = {x, 40}})
                    .Button;
    };
    auto* backward = transport("Backward", "prev", Palette::GREEN, -280, STEP_BUTTON);
    auto* play = transport("Play", "play", Palette::TANGERINE, 0, PLAY_BUTTON);
    auto* pause = transport("Pause", "pause", Palette::TANGERINE, 0, PLAY_BUTTON);
    auto* forward = transport("Forward", "next", Palette::GREEN, 280, STEP_BUTTON);
    auto slider = BigSlider(controls, "Slider", Palette::VIDEO_PLAYED, ui::Place(Anchor::Bottom, {0, 26}, {SLIDER_WIDTH, SLIDER_HEIGHT}),
                            SLIDER_HEIGHT);
    // The slider's ground: the steps as white bars (the player draws them), over a faint track.
    auto* track = slider.Object.Child("Background");
    track->SetName("Track");
    track->GetComponent<engine::Image>()->Color = Palette::VIDEO_TRACK;
    ui::RawImage(*track, {.Name = "Background", .RaycastTarget = false, .At = ui::Stretch()});

    // The step that plays, under the video.
    auto title = ui::Text(body, {.Name = "TitleVideo", .Text = "",
                                 .At = ui::Place(Anchor::TopLeft, {8, -(FRAME_HEIGHT + 12)}, {FRAME_WIDTH - 16, 112}),
                                 .Style = Styles::HEADING.WithSize(52).WithBestFit().WithMinSize(36)});

    // The steps, down the right in a dark panel like the video's frame.
    auto panel = Panel(body, {.Name = "StepsPanel", .Color = Palette::INK, .At = ui::Stretch(FRAME_WIDTH + GAP, 0, 0, 26)});
    ui::Text(panel, {.Name = "Heading", .Text = ui::Key("menu.exercises.steps"), .At = ui::StretchTop(72, 20, 32, 32),
                     .Style = Styles::HEADING.WithSize(44).WithColor(Palette::WHITE)});
    auto list = ui::ScrollView(panel, {.Name = "Steps", .Background = Palette::INK, .At = ui::Stretch(16, 104, 16, 20),
                                       .Layout = ui::Column{.Spacing = 8, .Padding = {0, 0, 4, 4}}});

    auto& player = screen.Object.AddComponent<engine::VideoPlayer>();
    player.TargetTexture = texture;

    ExerciseSteps steps = ExerciseSteps::Load(engine::Localization::CurrentLanguage());
    // Nothing to play: neither the transport nor the tap that brings it back.
    const bool missing = !steps.Error.empty();
    message.Object.SetActive(missing);
    controls.Object.SetActive(!missing);
    tap.Object.SetActive(!missing);

    auto& state = menu.AddState<ExercisesState>();
    state.Screen = &screen.Object;
    state.Home = &screen.Home;
    state.Back = screen.Back;
    state.White = &menu.White;
    state.music = &menu.Music;
    state.voice = &menu.Voice;
    state.player = &player;
    state.video_en = steps.VideoEn;
    state.video_ru = steps.VideoRu;
    for (auto& step : steps.Steps) {
        state.timins.push_back(step.Timing);
        state.stepNames.push_back(step.Id);
    }
    state.timingButtonPref = TimingButtonTemplate();
    state.contentParent = list.Content.GetComponent<engine::RectTransform>();
    state.controls = &controls.Object;
    state.playBtn = play;
    state.pauseBtn = pause;
    state.backwardBtn = backward;
    state.forwardBtn = forward;
    state.slider = &slider.Slider;
    state.titleVideo = &title.Text;
    tap.Button.OnClick.Add(state, [&state] { state.ActivateControls(); });

    // The way in: the parents' screen's Exercises.
    auto open = [&state] { state.Machine->SwitchState<ExercisesState>(); };
    if (auto* parents = menu.Find<ChooseModeState>()) parents->Exercises->OnClick.Add(state, open);
}
