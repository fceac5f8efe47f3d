#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/games/MatController.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Touchable.h"
#include "engine/task/Behaviour.h"

class AnimalController;

// What an animal tells the game it is part of: that it was touched, or that one of its mats was
// pressed. The game's controller is one.
class AnimalGame : public engine::Behaviour {
public:
    virtual void AnimalClicked(AnimalController& clicked) = 0;
    virtual void MatClicked(MatController& clicked, AnimalController& animal) = 0;
};

// An animal of a game: what it is called, the exercise it shows, its lines, where the camera
// looks at it, and its panel of mats. A touch on it goes to the game's controller, and the animal
// hops at once, so the child sees it was heard even while the game is busy. Once its exercise is
// done it looks done (dimmed, its star over its head) and hops for joy instead, so the child sees
// that this one is finished.
class AnimalController : public engine::Behaviour, public engine::Touchable {
public:
    std::string Name;
    // The animator trigger of its exercise.
    std::string AnimationName;
    float ExerciseTime = 10.0f;
    engine::Ref<engine::GameObject> SmallTip;
    std::shared_ptr<engine::AudioClip> SayChoose_en, SayChoose_ru;
    std::shared_ptr<engine::AudioClip> SayBefore_en, SayBefore_ru;
    std::shared_ptr<engine::AudioClip> SayAfter_en, SayAfter_ru;
    engine::Ref<engine::GameObject> CameraMidPosition;
    engine::Ref<engine::GameObject> CameraCenterPosition;
    // Set by the game's controller when it starts.
    engine::Ref<AnimalGame> controller;
    // The panel of mats; may be absent.
    engine::Ref<engine::GameObject> MatCanvas;
    std::string _incorrect = "nope";
    // Found under the animal when it starts.
    std::vector<engine::Ref<MatController>> Mats;
    // Where the first, second and third right mat land.
    std::vector<engine::Ref<engine::GameObject>> MatsPositions;
    // Shown over it once it is done; may be absent.
    engine::Ref<engine::GameObject> DoneMark;
    // The tint of its picture once it is done.
    engine::Color DoneTint{0.8f, 0.8f, 0.84f, 1.0f};
    // Its animator's states for a hop of joy and for a "pick me" hop.
    static constexpr const char* HAPPY = "happy";
    static constexpr const char* HINT = "hint";

    const std::shared_ptr<engine::AudioClip>& SayChoose() const;
    const std::shared_ptr<engine::AudioClip>& SayBefore() const;
    const std::shared_ptr<engine::AudioClip>& SayAfter() const;

    // Shakes its head at a wrong mat.
    void Nope();
    void OnTouch() override;
    // Its exercise is over: it looks done from now on.
    void ShowDone();
    bool IsDone() const { return _done; }
    // Lit again, as at the finish, when every animal is done; its star stays.
    void Brighten();
    // A hop of joy, when it stands still.
    void Cheer();
    // A small hop that says "pick me", when it stands still.
    void Hint();
    // Its animator, once it has started.
    engine::Animator* Animation() const { return _ac.Get(); }

protected:
    void Start() override;

private:
    // Enters `state` when the animal stands idle or hops: it never cuts an exercise or a shake short.
    void PlayWhenIdle(const char* state);

    engine::Ref<engine::Animator> _ac;
    bool _done = false;
};
