#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/exercises/Timing.h"
#include "app/exercises/TimingButton.h"
#include "app/menu/StateMachine.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/task/Task.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

// The exercise player: the warm-up video of the current language with its steps listed under
// it. A press on a step jumps there (or, on the step that plays, pauses and plays it); the
// transport and the position slider go with the video (the screen puts them under the picture)
// and hide after five seconds of play; the slider's ground shows the steps as white bars. The menu's music is silent while the
// player is open, and leaving it pauses the video where it is.
class ExercisesState : public ObjectState {
public:
    engine::Ref<engine::GameObject> Screen;
    engine::Ref<engine::Button> Home;
    engine::Ref<engine::Button> Back;
    engine::Ref<engine::GameObject> White;
    engine::Ref<engine::AudioSource> music;
    engine::Ref<engine::AudioSource> voice;
    std::shared_ptr<engine::VideoClip> video_en;
    std::shared_ptr<engine::VideoClip> video_ru;
    engine::Ref<engine::VideoPlayer> player;
    std::vector<Timing> timins;
    std::int32_t currentIndexVideo = -1;
    engine::Template timingButtonPref;
    engine::Ref<engine::RectTransform> contentParent;
    float wait = 0;
    engine::Ref<engine::GameObject> controls;
    engine::Ref<engine::Button> playBtn;
    engine::Ref<engine::Button> pauseBtn;
    engine::Ref<engine::Button> backwardBtn;
    engine::Ref<engine::Button> forwardBtn;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> titleVideo;
    float controlsHideWaiter = 0;
    std::vector<engine::Ref<TimingButton>> buttons;
    // The names the step buttons are copied under, one per step (their ids); "Step<i>" where
    // there is none.
    std::vector<std::string> stepNames;

    std::int32_t CurrentIndex() const { return currentIndexVideo; }

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    engine::Task<> PlayVideoTiming(int newIndex);
    void ActivateControls();
    static std::string TimeToString(float time);

protected:
    void Awake() override;
    void Start() override;

private:
    // The step's line under the video: its length, then its title in the current language.
    std::string StepLine(int index) const;
    void Jump(int index);

    // Seconds of the clip; set at start.
    float _length = 0;
};
