#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/GameData.h"
#include "app/exercises/ExerciseButton.h"
#include "app/exercises/ExerciseSteps.h"
#include "app/exercises/ExercisesScreen.h"
#include "app/exercises/ExercisesState.h"
#include "app/menu/MenuStates.h"
#include "engine/audio/Audio.h"
#include "engine/json/Json.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Build.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/Display.h"
#include "support/ScreenCheck.h"
#include "support/TestMenu.h"
#include "tests/engine/audio/MediaFiles.h"

namespace {

using engine::GameObject;
using engine::SystemLanguage;

// The clip of the tests: 20 s whose grey level tells the time, with a tone; its steps start at
// 0, 4, 9 and 15 s in English and a little later in Russian.
constexpr double LENGTH = 20;
struct StepRow {
    const char* Id;
    const char* En;
    const char* Ru;
    float TimeEn, TimeRu;
};
const std::vector<StepRow> STEPS = {
    {"march", "March {0}", "Шагаем {0}", 0, 0},
    {"arms", "Arms {0}", "Руки {0}", 4, 5},
    {"squats", "Squats {0}", "Приседания {0}", 9, 10},
    {"jumps", "Jumps {0}", "Прыжки {0}", 15, 16},
};
constexpr const char* STEP_LIST = "Menu/ExercisesCanvas/Body/StepsPanel/Steps/Viewport/Content/";
// One picture is 0.04 s; the grey level survives encoding to within a step or two.
constexpr double PICTURE_TOLERANCE = 0.09;

class ExercisesPlayer : public ::testing::Test {
protected:
    explicit ExercisesPlayer(int width = 1920, int height = 1080) {
        engine::EventSystem::Reset();
        engine::Runtime::SetDriver(std::make_unique<engine::Display>(true, width, height));
        engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n");
        ExerciseSteps::SetFolder(folder.Path());
    }
    ~ExercisesPlayer() override {
        engine::Runtime::SetDriver(nullptr);
        engine::EventSystem::Reset();
        engine::Localization::SetCurrentLanguage(SystemLanguage::English);
    }

    // The clips and the step list, as the app ships them under its assets.
    void WriteVideo() {
        std::filesystem::create_directories(folder / "video");
        ASSERT_TRUE(media_files::MakeClockVideo(folder / "video/clock.mp4", LENGTH));
        engine::Json steps = engine::Json::array();
        for (const auto& s : STEPS)
            steps.push_back({{"id", s.Id},
                             {"title", {{"en", s.En}, {"ru", s.Ru}}},
                             {"time", {{"en", s.TimeEn}, {"ru", s.TimeRu}}},
                             {"preview", {{"en", "video/none.png"}, {"ru", "video/none.png"}}}});
        const engine::Json list = {{"video", {{"en", "video/clock.mp4"}, {"ru", "video/clock.mp4"}}}, {"steps", steps}};
        std::ofstream(folder / "video/steps.json") << list.dump();
    }

    // The player in the real menu; `tune` runs inside the build, before any component wakes.
    void Open(const std::function<void(ExercisesState&)>& tune = {}) {
        h.Build("menu", [this, tune](engine::Scene&) {
            menu.emplace(BuildTestMenu());
            machine = &menu->Machine;
            music = &menu->Music;
            voice = &menu->Voice;
            state = menu->Find<ExercisesState>();
            auto& s = *state;
            screen.emplace(PlayerView{*s.Screen, *s.Home, *s.Back, *s.player, *s.controls, *s.playBtn, *s.pauseBtn, *s.backwardBtn,
                                      *s.forwardBtn, *s.slider, *s.titleVideo,
                                      *s.Screen->Find("Body/VideoFrame/VideoTap")->GetComponent<engine::Button>(),
                                      *s.contentParent});
            if (tune) tune(s);
        });
        h.Step();
    }

    // Into the player, past its start and the settling after its first jump.
    void Enter() {
        machine->SwitchState<ExercisesState>();
        h.Step(2);
    }

    engine::VideoPlayer& Player() { return screen->Player; }
    bool Until(const std::function<bool()>& done) { return h.StepUntil(done, 20); }
    // Playing step `index` past its first moments.
    bool PlayingStep(int index) {
        const bool settled = Until([&] { return Player().IsPlaying() && state->CurrentIndex() == index && state->wait >= 0.1f; });
        // The frame after the settling is the first that follows the player again.
        h.Step();
        return settled;
    }
    // The time the picture on show tells, in the clip's first two seconds.
    double PictureTime() {
        const auto& texture = Player().OutputTexture();
        const auto& px = texture->Pixels();
        return media_files::TimeFromRed(px[(texture->Height() / 2 * texture->Width() + texture->Width() / 2) * 4]);
    }
    std::string Label(int index) { return state->buttons[index]->localization->gameObject().GetComponent<engine::Text>()->Value; }
    float Highlight(int index) { return state->buttons[index]->bg->Color.a; }

    media_files::Folder folder;
    engine::testing::Harness h{1.0 / 60};
    // The player's screen as its state holds it.
    struct PlayerView {
        engine::GameObject& Object;
        engine::Button& Home;
        engine::Button& Back;
        engine::VideoPlayer& Player;
        engine::GameObject& Controls;
        engine::Button& PlayBtn;
        engine::Button& PauseBtn;
        engine::Button& BackwardBtn;
        engine::Button& ForwardBtn;
        engine::Slider& Slider;
        engine::Text& TitleVideo;
        engine::Button& VideoTap;
        engine::RectTransform& StepList;
    };
    std::optional<MenuContext> menu;
    std::optional<PlayerView> screen;
    ExercisesState* state = nullptr;
    StateMachine* machine = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* voice = nullptr;
};

Timing Step(float time, const std::string& title) {
    Timing t;
    t.timing.Values = {{SystemLanguage::English, time}};
    t.localization.Values = {{SystemLanguage::English, title}};
    return t;
}

TEST(ExercisesTime, MinutesAPointAndTwoDigitsOfSeconds) {
    const std::vector<std::pair<float, std::string>> cases = {
        {75.5f, "1.15"}, {9, "0.09"}, {0, "0.00"}, {59.99f, "0.59"}, {60, "1.00"}, {600, "10.00"}, {3599, "59.59"},
    };
    for (const auto& [time, text] : cases) {
        EXPECT_EQ(ExercisesState::TimeToString(time), text) << time;
        EXPECT_EQ(TimingButton::TimeToString(time), text) << time;
    }
}

// A clip of 120 s known before it plays, steps at 0, 30 and 90 s, a slider 240 units wide.
TEST_F(ExercisesPlayer, StepsGiveTheirDurationsLabelsAndBarsOnTheSlider) {
    Open([](ExercisesState& s) {
        s.video_en = std::make_shared<engine::VideoClip>("/nonexistent/clip.mp4", 120, 64, 48);
        s.timins = {Step(0, "One {0}"), Step(30, "Two {0}"), Step(90, "Three {0}")};
        s.stepNames = {};
        engine::RectTransform::On(s.slider->gameObject()).SizeDelta.x = 240;
    });
    Enter();
    ASSERT_EQ(state->buttons.size(), 3u);
    const float durations[] = {30, 60, 30};
    const char* labels[] = {"One 0.30", "Two 1.00", "Three 0.30"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(state->buttons[i]->Duration(), durations[i]) << i;
        EXPECT_EQ(Label(i), labels[i]);
        EXPECT_EQ(state->buttons[i]->timingIndex, i);
    }
    EXPECT_NE(h.Find(std::string(STEP_LIST) + "Step2"), nullptr) << "a step without an id is named by its place";

    auto* background = h.Find("Menu/ExercisesCanvas/Body/VideoFrame/Bar/Controls/Slider/Track/Background");
    ASSERT_NE(background, nullptr);
    const auto& picture = background->GetComponent<engine::RawImage>()->Texture;
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width(), 240);
    ASSERT_EQ(picture->Height(), 1);
    // Bars of 60, 120 and 60 pixels, each with a clear pixel at both ends.
    const std::vector<std::pair<int, int>> bars = {{0, 60}, {60, 180}, {180, 240}};
    for (auto [from, to] : bars)
        for (int x = from; x < to; ++x) {
            const engine::Color c = picture->GetPixel(x, 0);
            const bool end = x == from || x == to - 1;
            EXPECT_EQ(c.a, end ? 0.0f : 1.0f) << x;
            if (!end) EXPECT_EQ(c.r + c.g + c.b, 3.0f) << x;
            else EXPECT_EQ(c.r + c.g + c.b, 0.0f) << x;
        }
}

// Steps that do not fit the clip: one beyond the next gets no pixels, and a 2-pixel or 1-pixel
// step is all clear.
TEST_F(ExercisesPlayer, ShortAndBackwardStepsDrawNothingBetweenTheirClearEnds) {
    Open([](ExercisesState& s) {
        s.video_en = std::make_shared<engine::VideoClip>("/nonexistent/clip.mp4", 100, 64, 48);
        s.timins = {Step(0, "{0}"), Step(2, "{0}"), Step(3, "{0}"), Step(50, "{0}"), Step(40, "{0}")};
        engine::RectTransform::On(s.slider->gameObject()).SizeDelta.x = 100;
    });
    Enter();
    const auto& picture =
        h.Find("Menu/ExercisesCanvas/Body/VideoFrame/Bar/Controls/Slider/Track/Background")->GetComponent<engine::RawImage>()->Texture;
    ASSERT_EQ(picture->Width(), 100);
    // 2 px clear, 1 px clear, 47 px (3..49) with clear ends, nothing for 50→40, then 60 px from
    // column 50, cut at the picture's end before its clear last pixel.
    for (int x : {0, 1, 2, 3, 49, 50}) EXPECT_EQ(picture->GetPixel(x, 0).a, 0.0f) << x;
    for (int x : {4, 48, 51, 98, 99}) EXPECT_EQ(picture->GetPixel(x, 0).a, 1.0f) << x;
    EXPECT_FLOAT_EQ(state->buttons[3]->Duration(), -10);
}

TEST_F(ExercisesPlayer, TheFirstEntryPlaysTheFirstStepFromItsStartWithTheMusicSilent) {
    WriteVideo();
    Open();
    GameData::SetMusicVolume(0.6f);
    music->Volume = 0.6f;
    Enter();
    EXPECT_EQ(music->Volume, 0.0f);
    ASSERT_TRUE(PlayingStep(0));
    ASSERT_TRUE(Until([&] { return Player().Time() > 0.5; }));
    EXPECT_NEAR(PictureTime(), Player().Time(), PICTURE_TOLERANCE);
    EXPECT_LT(Player().Time(), 2.0);
    EXPECT_EQ(screen->TitleVideo.Value, "0.04 / March");
    EXPECT_EQ(Label(0), "March 0.04");
    EXPECT_EQ(Label(1), "Arms 0.05");
    EXPECT_EQ(Label(2), "Squats 0.06");
    EXPECT_EQ(Label(3), "Jumps 0.05");
    EXPECT_FLOAT_EQ(Highlight(0), 0.1f);
    for (int i : {1, 2, 3}) EXPECT_FLOAT_EQ(Highlight(i), 0.0f) << i;
    EXPECT_FALSE(screen->Object.Find("Body/VideoFrame/Message")->ActiveSelf());
    // Playing: pause shows, play does not.
    EXPECT_TRUE(screen->PauseBtn.gameObject().ActiveSelf());
    EXPECT_FALSE(screen->PlayBtn.gameObject().ActiveSelf());
}

// The pictures of the steps decode while the menu is built and are on the step buttons once the
// player opens; a missing one is reported and the button keeps its placeholder.
TEST_F(ExercisesPlayer, StepsShowTheirPicturesOfTheLanguage) {
    WriteVideo();
    engine::Texture picture(320, 180);
    picture.Fill({0.2f, 0.6f, 0.9f, 1});
    const auto png = picture.EncodeToPNG();
    auto json = engine::Json::parse(std::ifstream(folder / "video/steps.json"));
    json["steps"][1]["preview"]["en"] = "video/arms_en.png";
    std::ofstream(folder / "video/arms_en.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    std::ofstream(folder / "video/steps.json") << json.dump();
    Open();
    Enter();
    const auto& shown = state->buttons[1]->preview->Sprite;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Texture->Name, "arms_en.png");
    EXPECT_EQ(shown->Texture->Width(), 320);
    const auto& kept = state->buttons[0]->preview->Sprite;
    EXPECT_TRUE(!kept || kept->Texture->Name != "none.png");
    EXPECT_TRUE(h.Logged("Exercises: cannot read the picture")) << "the missing picture is named";
}

TEST_F(ExercisesPlayer, RussianPlaysTheRussianTimesAndTitles) {
    WriteVideo();
    engine::Localization::SetCurrentLanguage(SystemLanguage::Russian);
    Open();
    Enter();
    ASSERT_TRUE(PlayingStep(0));
    EXPECT_EQ(Label(0), "Шагаем 0.05");
    EXPECT_EQ(Label(3), "Прыжки 0.04");
    ASSERT_TRUE(h.Press(std::string(STEP_LIST) + "squats"));
    ASSERT_TRUE(PlayingStep(2));
    EXPECT_GE(Player().Time(), 10.0);
    EXPECT_EQ(screen->TitleVideo.Value, "0.06 / Приседания");
}

// A press on another step pauses at once, seeks after a moment of real time and plays from the
// step's start; a press on the step that plays only pauses and plays it where it is.
TEST_F(ExercisesPlayer, AStepJumpsThereAndTheCurrentStepOnlyTogglesPause) {
    WriteVideo();
    Open();
    Enter();
    ASSERT_TRUE(PlayingStep(0));
    ASSERT_TRUE(Until([&] { return Player().Time() > 0.5; }));

    ASSERT_TRUE(h.Press(std::string(STEP_LIST) + "squats"));
    EXPECT_EQ(state->CurrentIndex(), 2);
    EXPECT_TRUE(Player().IsPaused());
    EXPECT_LT(Player().Time(), 2.0) << "the seek waits for the pause to settle";
    ASSERT_TRUE(PlayingStep(2));
    ASSERT_TRUE(Until([&] { return Player().Time() > 9.3; }));
    EXPECT_LT(Player().Time(), 10.5);
    EXPECT_EQ(screen->TitleVideo.Value, "0.06 / Squats");
    EXPECT_FLOAT_EQ(Highlight(2), 0.1f);
    EXPECT_FLOAT_EQ(Highlight(0), 0.0f);

    ASSERT_TRUE(h.Press(std::string(STEP_LIST) + "squats"));
    EXPECT_TRUE(Player().IsPaused());
    const double held = Player().Time();
    h.Advance(1);
    EXPECT_EQ(Player().Time(), held) << "paused where it was, no seek";
    EXPECT_TRUE(screen->PlayBtn.gameObject().ActiveSelf());
    EXPECT_FALSE(screen->PauseBtn.gameObject().ActiveSelf());
    ASSERT_TRUE(h.Press(std::string(STEP_LIST) + "squats"));
    EXPECT_TRUE(Player().IsPlaying());
    ASSERT_TRUE(Until([&] { return Player().Time() > held + 0.2; }));
    EXPECT_LT(Player().Time(), held + 1.0) << "played on from where it was, not from the step's start";
    EXPECT_EQ(state->CurrentIndex(), 2);
}

TEST_F(ExercisesPlayer, PreviousAndNextStopAtBothEnds) {
    WriteVideo();
    Open();
    Enter();
    ASSERT_TRUE(PlayingStep(0));
    EXPECT_FALSE(screen->BackwardBtn.Interactable);
    EXPECT_TRUE(screen->ForwardBtn.Interactable);
    // A press that comes before the frame turned the button off is ignored.
    state->StartTask(state->PlayVideoTiming(-1));
    EXPECT_EQ(state->CurrentIndex(), 0);
    EXPECT_TRUE(Player().IsPlaying());

    ASSERT_TRUE(h.Press("Menu/ExercisesCanvas/Body/VideoFrame/Bar/Controls/Forward"));
    ASSERT_TRUE(PlayingStep(1));
    EXPECT_GE(Player().Time(), 4.0);
    EXPECT_TRUE(screen->BackwardBtn.Interactable);
    ASSERT_TRUE(h.Press("Menu/ExercisesCanvas/Body/VideoFrame/Bar/Controls/Backward"));
    ASSERT_TRUE(PlayingStep(0));
    EXPECT_LT(Player().Time(), 1.0);

    ASSERT_TRUE(h.Press(std::string(STEP_LIST) + "jumps"));
    ASSERT_TRUE(PlayingStep(3));
    EXPECT_FALSE(screen->ForwardBtn.Interactable);
    EXPECT_FALSE(screen->ForwardBtn.Press());
    state->StartTask(state->PlayVideoTiming(4));
    h.Step(12);
    EXPECT_EQ(state->CurrentIndex(), 3);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_GE(Player().Time(), 15.0);
}

// Playback carries the current step, its line and its highlight into the next; a time exactly
// at a step's start belongs to no step.
TEST_F(ExercisesPlayer, TheCurrentStepFollowsPlaybackWithStrictBoundaries) {
    WriteVideo();
    Open();
    Enter();
    ASSERT_TRUE(PlayingStep(0));
    ASSERT_TRUE(h.Press(std::string(STEP_LIST) + "arms"));
    ASSERT_TRUE(PlayingStep(1));
    ASSERT_TRUE(Until([&] { return Player().Time() > 9.1; }));
    h.Step();
    EXPECT_EQ(state->CurrentIndex(), 2);
    EXPECT_EQ(screen->TitleVideo.Value, "0.06 / Squats");
    EXPECT_FLOAT_EQ(Highlight(2), 0.1f);
    EXPECT_FLOAT_EQ(Highlight(1), 0.0f);

    Player().Pause();
    Player().Seek(15.0);
    h.Step(3);
    EXPECT_EQ(Player().Time(), 15.0);
    EXPECT_EQ(state->CurrentIndex(), 2) << "15 s is the start of the last step, not inside it";
    Player().Seek(15.05);
    h.Step(3);
    EXPECT_EQ(state->CurrentIndex(), 3);
    EXPECT_EQ(screen->TitleVideo.Value, "0.05 / Jumps");
}

TEST_F(ExercisesPlayer, TheControlsHideAfterFiveSecondsOfPlayAndATapBringsThemBack) {
    WriteVideo();
    Open();
    Enter();
    ASSERT_TRUE(PlayingStep(0));
    auto& controls = screen->Controls;
    h.Advance(4.5);
    EXPECT_TRUE(controls.ActiveSelf()) << "not yet five seconds";
    ASSERT_TRUE(Until([&] { return !controls.ActiveSelf(); }));
    EXPECT_GT(state->controlsHideWaiter, 5.0f);

    // A tap on the middle of the picture, as a finger gives it, reaches the video's tap.
    const auto picture = screen->Object.Find("Body/VideoFrame/Video")->GetComponent<engine::RectTransform>()->ScreenRect();
    h.TouchAt(picture.Center());
    EXPECT_TRUE(controls.ActiveSelf());
    EXPECT_EQ(state->controlsHideWaiter, 0.0f);
    // So does one on the bar where the hidden play button was.
    const auto play = screen->PauseBtn.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    ASSERT_TRUE(Until([&] { return !controls.ActiveSelf(); }));
    h.TouchAt(play.Center());
    EXPECT_TRUE(controls.ActiveSelf());
    EXPECT_TRUE(Player().IsPlaying()) << "the tap only brings the transport back";

    // Paused, they stay.
    ASSERT_TRUE(screen->PauseBtn.Press());
    h.Advance(7);
    EXPECT_TRUE(controls.ActiveSelf());
    EXPECT_TRUE(Player().IsPaused());
}

TEST_F(ExercisesPlayer, TheSliderShowsThePlaceAndSeeksThroughTheClip) {
    WriteVideo();
    Open();
    Enter();
    ASSERT_TRUE(PlayingStep(0));
    ASSERT_TRUE(Until([&] { return Player().Time() > 1.0; }));
    h.Step();
    EXPECT_NEAR(screen->Slider.Value(), Player().Time() / LENGTH, 0.01);
    screen->Slider.SetValue(0.5f);
    ASSERT_TRUE(Until([&] { return Player().Time() >= 10.0 && state->CurrentIndex() == 2; }));
    EXPECT_LT(Player().Time(), 11.0);
}

// Leaving pauses the video where it is and gives the music and the voice their stored volumes;
// coming back finds it there, not rewound.
TEST_F(ExercisesPlayer, LeavingPausesTheVideoAndRestoresTheVolumes) {
    WriteVideo();
    Open();
    GameData::SetMusicVolume(0.6f);
    GameData::SetVoiceVolume(0.3f);
    Enter();
    ASSERT_TRUE(PlayingStep(0));
    ASSERT_TRUE(h.Press(std::string(STEP_LIST) + "squats"));
    ASSERT_TRUE(PlayingStep(2));
    ASSERT_TRUE(Until([&] { return Player().Time() > 9.5; }));

    ASSERT_TRUE(screen->Home.Press());
    h.Step();
    EXPECT_TRUE(machine->Current->Is<MainState>());
    EXPECT_FALSE(screen->Object.ActiveSelf());
    EXPECT_TRUE(Player().IsPaused());
    EXPECT_FLOAT_EQ(music->Volume, 0.6f);
    EXPECT_FLOAT_EQ(voice->Volume, 0.3f);
    const double left = Player().Time();
    h.Advance(2);
    EXPECT_EQ(Player().Time(), left);

    machine->SwitchState<ExercisesState>();
    h.Step(3);
    EXPECT_EQ(music->Volume, 0.0f);
    EXPECT_EQ(Player().Time(), left) << "the way back in does not rewind";
    EXPECT_EQ(state->CurrentIndex(), 2);
    EXPECT_EQ(state->buttons.size(), STEPS.size()) << "the steps are made once";
    EXPECT_EQ(screen->StepList.gameObject().Children().size(), STEPS.size());
    EXPECT_TRUE(screen->Controls.ActiveSelf());
    EXPECT_TRUE(screen->PlayBtn.gameObject().ActiveSelf());

    ASSERT_TRUE(screen->Back.Press());
    h.Step();
    EXPECT_TRUE(machine->Current->Is<MainState>());
}

TEST_F(ExercisesPlayer, WithoutTheStepListTheScreenSaysSoAndNothingPlays) {
    Open();
    Enter();
    h.Step(10);
    EXPECT_TRUE(screen->Object.Find("Body/VideoFrame/Message")->ActiveSelf());
    EXPECT_TRUE(state->buttons.empty());
    EXPECT_FALSE(Player().IsPlaying());
    ASSERT_TRUE(screen->Home.Press());
    h.Step();
    EXPECT_TRUE(machine->Current->Is<MainState>());
}

TEST_F(ExercisesPlayer, AnExerciseButtonOpensThePlayer) {
    WriteVideo();
    engine::Button* opener = nullptr;
    Open([&](ExercisesState&) {
        auto parts = engine::ui::Button(*h.Find("Menu/GameCanvas"), {.Name = "OpenPlayer"});
        parts.Object.AddComponent<ExerciseButton>();
        opener = &parts.Button;
    });
    ASSERT_TRUE(opener->Press());
    h.Step();
    EXPECT_TRUE(machine->Current->Is<ExercisesState>());
    EXPECT_TRUE(screen->Object.ActiveSelf());
}

struct Screen {
    int Width, Height, Language;
};

// The parts of the shipped video's picture that a child follows (Ezhik, the count bubble, the
// step's title, the closing well done) for `language`, as the video's maker measured them over
// every frame, placed on `picture`, the video's rectangle on the screen.
std::vector<std::pair<std::string, engine::RectF>> KeptParts(const engine::RectF& picture, int language) {
    const auto list = engine::Json::parse(std::ifstream(ZAVIKOM_SOURCE_DIR "/assets/video/steps.json"));
    const auto& shape = list.at("picture");
    const float width = shape.at("width").get<float>(), height = shape.at("height").get<float>();
    std::vector<std::pair<std::string, engine::RectF>> parts;
    for (const auto& [name, box] : shape.at("keep").at(language == SystemLanguage::Russian ? "ru" : "en").items()) {
        const float l = box[0].get<float>(), t = box[1].get<float>(), r = box[2].get<float>(), b = box[3].get<float>();
        parts.push_back({name, engine::RectF(picture.x + l / width * picture.w, picture.y + t / height * picture.h,
                                             (r - l) / width * picture.w, (b - t) / height * picture.h)});
    }
    return parts;
}

// The controls a finger can press on the screen, each with its rectangle there.
void Pressable(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.ActiveSelf()) return;
    if (object.GetComponent<engine::Selectable>()) out.push_back(&object);
    for (auto& child : object.Children()) Pressable(*child, out);
}

// The player with its steps, laid out on phones, tablets, square and wide screens in both
// languages: every text fits its box at a readable size, every control takes a finger and is
// on the screen, the transport keeps apart from itself and from the step line, and no control
// lies over what the child follows in the picture, which keeps its shape.
class ExercisesLayout : public ExercisesPlayer, public ::testing::WithParamInterface<Screen> {
protected:
    ExercisesLayout() : ExercisesPlayer(GetParam().Width, GetParam().Height) {}
};

TEST_P(ExercisesLayout, TextsFitControlsTakeAFingerAndThePictureStaysInView) {
    WriteVideo();
    engine::Localization::SetCurrentLanguage(GetParam().Language);
    Open([](ExercisesState& s) {
        // The longest titles the step list may bring.
        for (auto& step : s.timins) {
            step.localization.Values[SystemLanguage::English] = "Arm circles and big stretches {0}";
            step.localization.Values[SystemLanguage::Russian] = "Круговые движения руками {0}";
        }
    });
    Enter();
    ASSERT_TRUE(PlayingStep(0));
    h.Step(2);
    const engine::RectF whole(0, 0, float(GetParam().Width), float(GetParam().Height));
    const float scale = std::min(float(GetParam().Height) / 1080, float(GetParam().Width) / 1920);
    auto rect = [](GameObject& o) { return o.GetComponent<engine::RectTransform>()->ScreenRect(); };
    for (const char* path : {"Body/VideoFrame", "Body/StepsPanel", "Home", "Back", "Title"})
        EXPECT_TRUE(whole.Contains(rect(*screen->Object.Find(path)), 0.5f)) << path;
    // The bar under the picture: the step line, the slider and the buttons, on the screen,
    // apart, big enough, their texts whole.
    for (const auto& problem : ScreenProblems(*screen->Object.Find("Body/VideoFrame/Bar"))) ADD_FAILURE() << problem;
    // The slider's handle stands out past its ends: at either end it stays in the frame, off the
    // buttons.
    const auto frame = rect(*screen->Object.Find("Body/VideoFrame"));
    for (float end : {0.0f, 1.0f}) {
        screen->Slider.SetValueWithoutNotify(end);
        engine::Canvas::LayoutAll();
        const auto handle = rect(screen->Slider.HandleRect->gameObject());
        EXPECT_TRUE(frame.Contains(handle)) << end;
        for (auto* button : {&screen->BackwardBtn, &screen->PauseBtn, &screen->ForwardBtn})
            EXPECT_FALSE(handle.Overlaps(rect(button->gameObject()))) << end << " " << button->gameObject().Path();
    }
    std::vector<engine::Text*> texts = {&screen->TitleVideo, screen->Object.Find("Title")->GetComponent<engine::Text>(),
                                        screen->Object.Find("Body/StepsPanel/Heading")->GetComponent<engine::Text>()};
    for (auto& button : state->buttons) texts.push_back(button->localization->gameObject().GetComponent<engine::Text>());
    for (auto* text : texts) {
        EXPECT_TRUE(text->Fits()) << text->gameObject().Path() << " \"" << text->GetText() << "\"";
        EXPECT_GE(text->ShownFontSize(), 32) << text->gameObject().Path();
    }
    std::vector<engine::Button*> controls = {&screen->Home, &screen->Back, &screen->PlayBtn, &screen->PauseBtn,
                                             &screen->BackwardBtn, &screen->ForwardBtn};
    for (auto& button : state->buttons) controls.push_back(button->gameObject().GetComponent<engine::Button>());
    for (auto* button : controls) {
        const auto r = rect(button->gameObject());
        EXPECT_GE(r.w / scale, 119.5f) << button->gameObject().Path();
        EXPECT_GE(r.h / scale, 119.5f) << button->gameObject().Path();
    }

    // The picture at its own shape, and nothing to press over what matters in it; the tap that
    // brings the transport back lies over the whole of it by design.
    const auto picture = rect(*screen->Object.Find("Body/VideoFrame/Video"));
    EXPECT_NEAR(picture.w / picture.h, 16.0f / 9.0f, 0.01f);
    const auto parts = KeptParts(picture, GetParam().Language);
    std::vector<std::string> names;
    for (const auto& [name, _] : parts) names.push_back(name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"cheer", "count", "ezhik", "title"}));
    std::vector<GameObject*> pressable;
    Pressable(screen->Object, pressable);
    EXPECT_GE(pressable.size(), 7 + state->buttons.size());
    for (auto* control : pressable) {
        if (control == &screen->VideoTap.gameObject()) continue;
        for (const auto& [name, part] : parts)
            EXPECT_FALSE(rect(*control).Overlaps(part)) << control->Path() << " lies over the picture's " << name;
    }
    SaveScreenshotIfAsked("exercises_" + std::to_string(GetParam().Width) + "x" + std::to_string(GetParam().Height) +
                          (GetParam().Language == SystemLanguage::Russian ? "_ru" : "_en"));
}

INSTANTIATE_TEST_SUITE_P(Screens, ExercisesLayout,
                         ::testing::ValuesIn([] {
                             std::vector<Screen> screens;
                             for (auto [w, h] : std::vector<std::pair<int, int>>{
                                      {1920, 1080}, {960, 540}, {1024, 768}, {1080, 1080}, {2340, 1080}})
                                 for (int language : {SystemLanguage::English, SystemLanguage::Russian})
                                     screens.push_back({w, h, language});
                             return screens;
                         }()),
                         [](const auto& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height) +
                                    (info.param.Language == SystemLanguage::Russian ? "_ru" : "_en");
                         });

}  // namespace

// The step list's paths stay inside its folder.
TEST(ExerciseStepsFile, PathsOutsideTheFolderAreRefused) {
    media_files::Folder folder;
    std::filesystem::create_directories(folder / "video");
    std::ofstream(folder / "video/steps.json")
        << R"({"video": {"en": "../../etc/passwd", "ru": "/etc/passwd"},
               "steps": [{"id": "a", "title": {"en": "A {0}"}, "time": {"en": 0}, "preview": {"en": "/etc/x.png"}}]})";
    auto steps = ExerciseSteps::Load(folder.Path(), SystemLanguage::English);
    EXPECT_EQ(steps.VideoEn, nullptr);
    EXPECT_EQ(steps.VideoRu, nullptr);
    ASSERT_EQ(steps.Steps.size(), 1u);
    steps.Steps[0].Timing.TakePictures();
    EXPECT_EQ(steps.Steps[0].Timing.preview_eng, nullptr);
    EXPECT_FALSE(steps.Error.empty());

    std::ofstream(folder / "video/steps.json") << "{not json";
    EXPECT_NE(ExerciseSteps::Load(folder.Path(), SystemLanguage::English).Error.find("bad step list"), std::string::npos);
}
