#pragma once
#include <functional>
#include <string>

#include "app/exercises/Timing.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/task/Behaviour.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LocalizedText.h"

// A step of the exercise video in the list under it: its picture, its title with its length,
// and a press that jumps there (OnPlayClick with the step's index). Its own image is the
// highlight of the step that plays.
class TimingButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> preview;
    engine::Ref<engine::LocalizedText> localization;
    engine::Ref<engine::Image> bg;
    std::int32_t timingIndex = 0;
    engine::Event<int> OnPlayClick;

    float Duration() const { return _duration; }

    void Set(int _timingIndex, const Timing& timing, float duration);
    void HighLigh(bool activate, bool isPlayed);
    static std::string TimeToString(float time);

protected:
    void Awake() override;

private:
    float _duration = 0;
};
