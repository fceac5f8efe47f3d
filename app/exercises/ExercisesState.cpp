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

void SwitchToMain() {
    if (auto* controller = StateMachineController::Instance.Get())
        controller->Switch2Main();
    else
        Log::Error("StateMachineController is null");
}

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
    for (auto* button : {Home.Get(), Back.Get()})
        if (button) button->OnClick.Add(*this, [] { SwitchToMain(); });
}

void ExercisesState::Start() {
    if (voice) voice->Stop();
    if (!player) {
        Log::Error("player is null");
        return;
    }
    const int language = engine::Localization::CurrentLanguage();
    if (language == engine::SystemLanguage::Russian && video_ru)
        player->SetClip(video_ru);
    else if (language == engine::SystemLanguage::English && video_en)
        player->SetClip(video_en);
    player->EnableAudioTrack(0, true);
    player->Stop();
    engine::AudioListener::SetVolume(1);

    buttons.assign(timins.size(), {});
    int width = 0;
    if (slider) {
        auto* rect = slider->gameObject().GetComponent<engine::RectTransform>();
        // A screen shown this frame has not been laid out yet.
        if (rect && rect->Rect().w <= 0) engine::Canvas::LayoutAll();
        width = rect ? static_cast<int>(rect->Rect().w) : 0;
        // Hidden, it is never laid out: the size it is given then.
        if (rect && width <= 0) width = static_cast<int>(rect->SizeDelta.x);
    }
    auto picture = std::make_shared<engine::Texture>(std::max(1, width), 1);
    picture->Name = "exercise steps";
    picture->Filter = engine::FilterMode::Point;
    picture->Fill(CLEAR);
    _length = static_cast<float>(player->Length());

    for (auto& step : timins) step.TakePictures();
    int x = 0;
    for (std::size_t i = 0; i < timins.size(); ++i) {
        if (!timingButtonPref || !contentParent) {
            Log::Error("timingButtonPref is null");
            break;
        }
        const std::string name = i < stepNames.size() && !stepNames[i].empty() ? stepNames[i] : "Step" + std::to_string(i);
        auto& copy = timingButtonPref.Instantiate(contentParent->gameObject(), name);
        auto* button = copy.GetComponent<TimingButton>();
        if (!button) {
            Log::Error("TimingButton is null");
            continue;
        }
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
    if (slider) {
        if (auto* background = BackgroundBelow(slider->gameObject()))
            background->Texture = picture;
        else
            Log::Error("slider Background is null");
    }

    if (playBtn) playBtn->OnClick.Add(*this, [this] { if (player) player->Play(); });
    if (pauseBtn) pauseBtn->OnClick.Add(*this, [this] { if (player) player->Pause(); });
    if (backwardBtn) backwardBtn->OnClick.Add(*this, [this] { Jump(currentIndexVideo - 1); });
    if (forwardBtn) forwardBtn->OnClick.Add(*this, [this] { Jump(currentIndexVideo + 1); });
    if (slider)
        slider->OnValueChanged.Add(*this, [this](float t) {
            if (player) player->Seek(_length * t);
        });
    Jump(0);
}

void ExercisesState::Jump(int index) { StartTask(PlayVideoTiming(index)); }

engine::Task<> ExercisesState::PlayVideoTiming(int newIndex) {
    controlsHideWaiter = 0;
    // A press at either end before this frame's update turned the button off.
    if (newIndex < 0 || newIndex >= static_cast<int>(buttons.size()) || !player) co_return;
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
    if (!player) co_return;
    wait = 0;
    player->Seek(timins[newIndex].time());
    if (titleVideo) titleVideo->SetText(StepLine(newIndex));
    player->Play();
}

void ExercisesState::ActivateControls() {
    if (controls) controls->SetActive(true);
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
    if (!player) return;
    if (!player->IsPaused()) {
        if (controlsHideWaiter > CONTROLS_SHOWN) {
            if (controls) controls->SetActive(false);
        } else {
            controlsHideWaiter += frame;
        }
    }
    if (playBtn) playBtn->gameObject().SetActive(!player->IsPlaying());
    if (pauseBtn) pauseBtn->gameObject().SetActive(!player->IsPaused());
    if (backwardBtn) backwardBtn->Interactable = currentIndexVideo > 0;
    if (forwardBtn) forwardBtn->Interactable = currentIndexVideo < static_cast<int>(buttons.size()) - 1;
    const double t = player->Time();
    if (slider && _length > 0) slider->SetValueWithoutNotify(static_cast<float>(t / _length));
    for (std::size_t i = 0; i < timins.size(); ++i) {
        const bool last = i + 1 == timins.size();
        const bool current = t > timins[i].time() && (last || t < timins[i + 1].time());
        if (current) {
            if (static_cast<int>(i) != currentIndexVideo && titleVideo && i < buttons.size())
                titleVideo->SetText(StepLine(static_cast<int>(i)));
            currentIndexVideo = static_cast<int>(i);
        }
        if (i < buttons.size() && buttons[i]) buttons[i]->HighLigh(static_cast<int>(i) == currentIndexVideo, player->IsPlaying());
    }
}

void ExercisesState::OnEnter() {
    if (White) White->SetActive(true);
    if (Screen) Screen->SetActive(true);
    if (music) music->Volume = 0;
    // Back in a player that was left paused: its play button is in view.
    if (!buttons.empty()) ActivateControls();
}

void ExercisesState::OnExit() {
    // The video stops where it is, so its sound does not go on over the menu.
    if (player && player->IsPlaying()) player->Pause();
    if (music) music->Volume = GameData::MusicVolume();
    if (voice) voice->Volume = GameData::VoiceVolume();
    if (White) White->SetActive(false);
    if (Screen) Screen->SetActive(false);
}
