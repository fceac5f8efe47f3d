#include "app/exercises/ExercisesState.h"

#include <algorithm>

#include "app/core/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/gfx/Texture.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

using engine::Log;

namespace {

// The settling time after a jump, in seconds of frame time, before the frame's work follows
// the player's time again; and how long the transport stays up during play without a touch.
constexpr float SETTLE = 0.1f;
constexpr float CONTROLS_SHOWN = 5;
// A jump pauses, lets the app run this long in real time, then seeks: the decoder drops what
// it was doing before it is asked for the new place.
constexpr double JUMP_PAUSE = 0.1;

constexpr engine::Color CLEAR{0, 0, 0, 0};
constexpr engine::Color BAR{1, 1, 1, 1};

void SwitchToMain() { StateMachineController::Instance->Switch2Main(); }

// The first raw image named "Background" below `object`.
engine::RawImage* BackgroundBelow(const engine::GameObject& object) {
    for (const auto& child : object.Children()) {
        if (child->Name() == "Background")
            if (auto* image = child->GetComponent<engine::RawImage>()) return image;
        if (auto* image = BackgroundBelow(*child)) return image;
    }
    return nullptr;
}

}  // namespace

std::string ExercisesState::TimeToString(float time) { return TimingButton::TimeToString(time); }

// Home and Back take a press from the moment the menu is up, even one in the very frame the
// player opens, before its start.
void ExercisesState::Awake() {
    Home->OnClick.Add(*this, [] { SwitchToMain(); });
    Back->OnClick.Add(*this, [] { SwitchToMain(); });
}

void ExercisesState::Start() {
    voice->Stop();
    const int language = engine::Localization::CurrentLanguage();
    if (language == engine::SystemLanguage::Russian && video_ru)
        player->SetClip(video_ru);
    else if (language == engine::SystemLanguage::English && video_en)
        player->SetClip(video_en);
    player->EnableAudioTrack(0, true);
    player->Stop();
    engine::AudioListener::SetVolume(1);

    buttons.assign(timins.size(), {});
    auto& rect = engine::RectTransform::On(slider->gameObject());
    // A screen shown this frame has not been laid out yet.
    if (rect.Rect().w <= 0) engine::Canvas::LayoutAll();
    int width = static_cast<int>(rect.Rect().w);
    // Hidden, it is never laid out: the size it is given then.
    if (width <= 0) width = static_cast<int>(rect.SizeDelta.x);
    auto picture = std::make_shared<engine::Texture>(std::max(1, width), 1);
    picture->Name = "exercise steps";
    picture->Filter = engine::FilterMode::Point;
    picture->Fill(CLEAR);
    _length = static_cast<float>(player->Length());

    for (auto& step : timins) step.TakePictures();
    int x = 0;
    for (std::size_t i = 0; i < timins.size(); ++i) {
        const std::string name = i < stepNames.size() && !stepNames[i].empty() ? stepNames[i] : "Step" + std::to_string(i);
        auto& copy = timingButtonPref.Instantiate(contentParent->gameObject(), name);
        engine::Ref<TimingButton> button = copy.GetComponent<TimingButton>();
        button->OnPlayClick.Add(*this, [this](int index) { Jump(index); });
        const float end = i + 1 < timins.size() ? timins[i + 1].time() : _length;
        const float duration = end - timins[i].time();
        button->Set(static_cast<int>(i), timins[i], duration);
        buttons[i] = button;

        const int px = _length > 0 && duration > 0 ? static_cast<int>(duration / _length * width) : 0;
        for (int p = 0; p < px && x + p < width; ++p)
            picture->SetPixel(x + p, 0, p == 0 || p == px - 1 ? CLEAR : BAR);
        x += px;
    }
    picture->Apply();
    engine::Ref<engine::RawImage> background = BackgroundBelow(slider->gameObject());
    background->Texture = picture;

    playBtn->OnClick.Add(*this, [this] { player->Play(); });
    pauseBtn->OnClick.Add(*this, [this] { player->Pause(); });
    backwardBtn->OnClick.Add(*this, [this] { Jump(currentIndexVideo - 1); });
    forwardBtn->OnClick.Add(*this, [this] { Jump(currentIndexVideo + 1); });
    slider->OnValueChanged.Add(*this, [this](float t) { player->Seek(_length * t); });
    Jump(0);
}

void ExercisesState::Jump(int index) { StartTask(PlayVideoTiming(index)); }

engine::Task<> ExercisesState::PlayVideoTiming(int newIndex) {
    controlsHideWaiter = 0;
    // A press at either end before this frame's update turned the button off.
    if (newIndex < 0 || newIndex >= static_cast<int>(buttons.size())) co_return;
    if (newIndex == currentIndexVideo) {
        if (player->IsPaused())
            player->Play();
        else
            player->Pause();
        co_return;
    }
    currentIndexVideo = newIndex;
    player->Pause();
    co_await engine::RealSeconds(JUMP_PAUSE);
    wait = 0;
    player->Seek(timins[newIndex].time());
    titleVideo->SetText(StepLine(newIndex));
    player->Play();
}

void ExercisesState::ActivateControls() {
    controls->SetActive(true);
    controlsHideWaiter = 0;
}

std::string ExercisesState::StepLine(int index) const {
    const float duration = buttons[index] ? buttons[index]->Duration() : 0;
    // The title's {0} is the step's length, which the line already starts with.
    std::string title = engine::Localization::FormatPattern(timins[index].localization.Current(), {""});
    while (!title.empty() && title.back() == ' ') title.pop_back();
    return TimeToString(duration) + " / " + title;
}

void ExercisesState::OnUpdate() {
    const float frame = engine::Time::DeltaTime();
    if (wait < SETTLE) {
        wait += frame;
        return;
    }
    if (!player->IsPaused()) {
        if (controlsHideWaiter > CONTROLS_SHOWN)
            controls->SetActive(false);
        else
            controlsHideWaiter += frame;
    }
    playBtn->gameObject().SetActive(!player->IsPlaying());
    pauseBtn->gameObject().SetActive(!player->IsPaused());
    backwardBtn->Interactable = currentIndexVideo > 0;
    forwardBtn->Interactable = currentIndexVideo < static_cast<int>(buttons.size()) - 1;
    const double t = player->Time();
    if (_length > 0) slider->SetValueWithoutNotify(static_cast<float>(t / _length));
    for (std::size_t i = 0; i < timins.size(); ++i) {
        const bool last = i + 1 == timins.size();
        const bool current = t > timins[i].time() && (last || t < timins[i + 1].time());
        if (current) {
            if (static_cast<int>(i) != currentIndexVideo && i < buttons.size())
                titleVideo->SetText(StepLine(static_cast<int>(i)));
            currentIndexVideo = static_cast<int>(i);
        }
        if (i < buttons.size()) buttons[i]->HighLigh(static_cast<int>(i) == currentIndexVideo, player->IsPlaying());
    }
}

void ExercisesState::OnEnter() {
    White->SetActive(true);
    Screen->SetActive(true);
    music->Volume = 0;
    // Back in a player that was left paused: its play button is in view.
    if (!buttons.empty()) ActivateControls();
}

void ExercisesState::OnExit() {
    // The video stops where it is, so its sound does not go on over the menu. Like every state,
    // the player may leave before it was given its screen (when the machine registers it).
    if (player && player->IsPlaying()) player->Pause();
    if (music) music->Volume = GameData::MusicVolume();
    if (voice) voice->Volume = GameData::VoiceVolume();
    if (White) White->SetActive(false);
    if (Screen) Screen->SetActive(false);
}
