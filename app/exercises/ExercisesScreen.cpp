#include "app/exercises/ExercisesScreen.h"

#include <algorithm>
#include <cmath>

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

// The video keeps its shape (the picture is 1280 × 720) and is as large as the screen allows
// with the step list beside it or, on a tall screen, under it. Its transport never lies on the
// picture: a bar under the video, inside the same dark frame, holds the step line with the
// position slider under it and the round buttons at its right, so Ezhik, his count and the
// step's title are always in view.
constexpr float VIDEO_ASPECT = 16.0f / 9.0f;
constexpr float FRAME_BORDER = 8;
constexpr float BAR_HEIGHT = 160;
constexpr float GAP = 32;
constexpr float STEP_WIDTH = 480, STEP_HEIGHT = 140, STEP_SPACING = 8;
constexpr float PREVIEW_WIDTH = 160, PREVIEW_HEIGHT = 90;
// The step panel's heading above its list, and the list's margins in the panel.
constexpr float LIST_TOP = 104, LIST_SIDE = 16, LIST_BOTTOM = 20;
// The narrowest step panel beside the video (one step button), the lowest under it (its
// heading and two rows of steps).
constexpr float SIDE_PANEL_WIDTH = STEP_WIDTH + 2 * LIST_SIDE;
constexpr float LOW_PANEL_HEIGHT = LIST_TOP + 2 * STEP_HEIGHT + STEP_SPACING + 8 + LIST_BOTTOM;
// The transport: round buttons at the bar's right, the slider filling the rest under the line.
// The slider's touch reaches down over the frame's edge, so that it takes a whole finger and
// its handle still clears the line.
constexpr float PLAY_BUTTON = 136, STEP_BUTTON = 124, BUTTON_GAP = 16, BAR_PAD = 24;
constexpr float TRANSPORT_WIDTH = STEP_BUTTON + BUTTON_GAP + PLAY_BUTTON + BUTTON_GAP + STEP_BUTTON;
constexpr float LINE_HEIGHT = 48, SLIDER_HEIGHT = 120;
// The slider's handle (84 wide) stands out past the slider's ends; at either end it keeps to
// the line's column, clear of the frame's edge and of the buttons.
constexpr float SLIDER_INSET = 36;
constexpr float BAR_TEXT_RIGHT = BAR_PAD + TRANSPORT_WIDTH + BAR_PAD;

// Places the video's frame and the step panel in the body at every shape: side by side while
// that gives the larger video (wide and 4:3 screens), the panel under the video on a tall
// screen; the step buttons fill the panel's width, in as many columns as fit under the video.
class PlayerLayout : public engine::Component, public engine::LayoutDriver {
public:
    engine::Ref<engine::RectTransform> Frame;
    engine::Ref<engine::RectTransform> Panel;
    engine::Ref<engine::GridLayout> Steps;

    void Arrange(engine::RectTransform& body) override {
        const float w = body.Width(), h = body.Height();
        const float chrome = 2 * FRAME_BORDER + BAR_HEIGHT;
        const float beside = std::min(w - GAP - SIDE_PANEL_WIDTH - 2 * FRAME_BORDER, (h - chrome) * VIDEO_ASPECT);
        const float under = std::min(w - 2 * FRAME_BORDER, (h - chrome - GAP - LOW_PANEL_HEIGHT) * VIDEO_ASPECT);
        const bool stacked = under > beside;
        const float video = std::max(0.0f, std::floor(stacked ? under : beside));
        const Vec2 frame{video + 2 * FRAME_BORDER, std::round(video / VIDEO_ASPECT) + chrome};
        float listWidth = 0;
        if (stacked) {
            Frame->Place(Anchor::Top, {0, 0}, frame);
            Panel->Stretch(0, frame.y + GAP, 0, 0);
            listWidth = w - 2 * LIST_SIDE;
        } else {
            Frame->Place(Anchor::TopLeft, {0, 0}, frame);
            Panel->Stretch(frame.x + GAP, 0, 0, 0);
            listWidth = w - frame.x - GAP - 2 * LIST_SIDE;
        }
        const int columns =
            stacked ? std::max(1, static_cast<int>((listWidth + STEP_SPACING) / (STEP_WIDTH + STEP_SPACING))) : 1;
        Steps->ConstraintCount = columns;
        Steps->CellSize = {std::floor((listWidth - (columns - 1) * STEP_SPACING) / columns), STEP_HEIGHT};
    }
};

}  // namespace

engine::Template TimingButtonTemplate() {
    // Shown for a step whose picture is missing.
    auto placeholder = ArtSprite("menu/card_placeholder.png");
    return engine::Template("TimingButton", [placeholder](GameObject& parent) -> GameObject& {
        // The row's own image is the highlight of the step that plays (clear until then).
        auto row = ui::Button(parent, {.Name = "TimingButton", .Color = Palette::CLEAR, .Radius = Corners::BUTTON,
                                       .At = ui::Size({STEP_WIDTH, STEP_HEIGHT}),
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

    // The video in its dark frame, with the bar of its transport under the picture.
    auto frame = Panel(body, {.Name = "VideoFrame", .Color = Palette::INK});
    auto texture = std::make_shared<engine::Texture>(1280, 720);
    texture->Name = "exercise video";
    const auto picture = ui::Stretch(FRAME_BORDER, FRAME_BORDER, FRAME_BORDER, FRAME_BORDER + BAR_HEIGHT);
    ui::RawImage(frame, {.Name = "Video", .Texture = texture, .RaycastTarget = false, .At = picture});
    // Without its video the frame says so, beside the app's hedgehog.
    auto message = ui::Rect(frame, {.Name = "Message", .At = picture});
    ui::Image(message, {.Name = "Mascot", .Sprite = ArtSprite("menu/mascot.png"), .PreserveAspect = true, .RaycastTarget = false,
                        .At = ui::Place(Anchor::Left, {60, 0}, {360, 360})});
    ui::Text(message, {.Name = "Text", .Text = ui::Key("menu.exercises.missing"), .At = ui::Stretch(460, 60, 60, 60),
                       .Style = Styles::READING.WithColor(Palette::WHITE).WithAlign(engine::TextAnchor::MiddleLeft).WithSize(48)});
    // A tap on the video (or on the bar where the hidden transport was) brings the transport
    // back; the bar's controls lie over it and take their own presses.
    auto tap = ui::Button(frame, {.Name = "VideoTap", .Color = Palette::CLEAR, .Radius = 0, .Tints = {.Pressed = {1, 1, 1, 1}},
                                  .At = ui::Stretch()});

    auto bar = ui::Rect(frame, {.Name = "Bar"});
    Span(bar.Object, {0, 0}, {1, 0}, FRAME_BORDER, -(FRAME_BORDER + BAR_HEIGHT), FRAME_BORDER, FRAME_BORDER);
    // The step that plays stays in the bar when the transport hides.
    auto title = ui::Text(bar, {.Name = "TitleVideo", .Text = "",
                                .At = ui::Stretch(BAR_PAD, 0, BAR_TEXT_RIGHT, BAR_HEIGHT - LINE_HEIGHT),
                                .Style = Styles::HEADING.WithSize(40).WithColor(Palette::WHITE).WithBestFit().WithMinSize(32).WithWrap(false)});
    auto controls = ui::Rect(bar, {.Name = "Controls", .At = ui::Stretch()});
    auto transport = [&](const char* name, const char* icon, engine::Color color, float right, float size) {
        return &RoundButton(controls, {.Name = name, .Icon = icon, .Color = color, .Diameter = size, .Margin = 0.16f,
                                       .Anchor = Anchor::Right, .Position = {-right, 0}})
                    .Button;
    };
    auto* forward = transport("Forward", "next", Palette::GREEN, BAR_PAD, STEP_BUTTON);
    auto* play = transport("Play", "play", Palette::TANGERINE, BAR_PAD + STEP_BUTTON + BUTTON_GAP, PLAY_BUTTON);
    auto* pause = transport("Pause", "pause", Palette::TANGERINE, BAR_PAD + STEP_BUTTON + BUTTON_GAP, PLAY_BUTTON);
    auto* backward = transport("Backward", "prev", Palette::GREEN, BAR_PAD + TRANSPORT_WIDTH - STEP_BUTTON, STEP_BUTTON);
    const auto sliderAt =
        ui::Stretch(BAR_PAD + SLIDER_INSET, BAR_HEIGHT + FRAME_BORDER - SLIDER_HEIGHT, BAR_TEXT_RIGHT + SLIDER_INSET, -FRAME_BORDER);
    auto slider = BigSlider(controls, "Slider", Palette::VIDEO_PLAYED, sliderAt, SLIDER_HEIGHT);
    // The slider's ground: the steps as white bars (the player draws them), over a faint track.
    auto* track = slider.Object.Child("Background");
    track->SetName("Track");
    track->GetComponent<engine::Image>()->Color = Palette::VIDEO_TRACK;
    ui::RawImage(*track, {.Name = "Background", .RaycastTarget = false, .At = ui::Stretch()});

    // The steps, beside or under the video in a dark panel like the video's frame.
    auto panel = Panel(body, {.Name = "StepsPanel", .Color = Palette::INK});
    ui::Text(panel, {.Name = "Heading", .Text = ui::Key("menu.exercises.steps"), .At = ui::StretchTop(72, 20, 32, 32),
                     .Style = Styles::HEADING.WithSize(44).WithColor(Palette::WHITE)});
    auto list = ui::ScrollView(panel, {.Name = "Steps", .Background = Palette::INK,
                                       .At = ui::Stretch(LIST_SIDE, LIST_TOP, LIST_SIDE, LIST_BOTTOM),
                                       .Layout = ui::Grid{.Cell = {STEP_WIDTH, STEP_HEIGHT}, .Spacing = {STEP_SPACING, STEP_SPACING},
                                                          .Padding = {0, 0, 4, 4}, .Columns = 1}});
    auto& layout = body.AddComponent<PlayerLayout>();
    layout.Frame = &engine::RectTransform::On(frame.Object);
    layout.Panel = &engine::RectTransform::On(panel.Object);
    layout.Steps = list.Content.GetComponent<engine::GridLayout>();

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
