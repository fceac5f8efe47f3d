/*
 * Fills a step's button from its Timing and passes a press on through OnPlayClick with the index
 * Set stored last.
 */
#include "app/exercises/TimingButton.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/object/GameObject.h"

// Fractions are cut, not rounded: 90.9 gives 1 and 30, so "1.30", and 5 gives "0.05".
std::string TimingButton::TimeToString(float time) {
    const int minutes = static_cast<int>(time / 60);
    const int seconds = static_cast<int>(std::fmod(time, 60.0f));
    return fmt::format("{0}.{1:02}", minutes, seconds);
}

void TimingButton::Set(int _timingIndex, const Timing& timing, float duration) {
    _duration = duration;
    if (localization) {
        localization->Pattern = timing.localization;
        localization->SetArgs({TimeToString(duration)});
    }
    // A step without a picture keeps the one the button was made with.
    if (preview)
        if (auto picture = timing.preview()) preview->Sprite = std::move(picture);
    timingIndex = _timingIndex;
}

// Does nothing while bg is null; Awake looks it up.
void TimingButton::HighLigh(bool activate, bool) {
    if (bg) bg->Color = engine::Color{1, 1, 1, activate ? 0.1f : 0.0f};
}

void TimingButton::Awake() {
    bg = gameObject().GetComponent<engine::Image>();
    // The index is read at the press, so a later Set changes what is reported.
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->OnClick.Add(*this, [this] { OnPlayClick.Invoke(timingIndex); });
}
