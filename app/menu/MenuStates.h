#pragma once
#include <string>

#include "app/menu/StateMachine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Controls.h"

// The menu's screens as states. Each shows its screen on entry and hides it on exit, and wires
// its buttons when it first becomes active; a sub-screen shares the white backdrop, which stays
// shown from one to the next since the old state leaves before the new one enters. The buttons
// that lead into a screen installed later (the exercise player from the parents' screen) are
// wired by that screen's installer.

// The games screen, the first state.
class MainState : public ObjectState {
public:
    engine::Ref<engine::GameObject> GameCanvas;
    engine::Ref<engine::Button> Mats;
    // Bound by the scene to Switch2Language.
    engine::Ref<engine::Button> Language;

    void OnEnter() override;
    void OnExit() override;

protected:
    void Awake() override;
};

// The parents' screen, behind the age check: exercises, tips, sharing, feedback and the
// maker's pages.
class ChooseModeState : public ObjectState {
public:
    engine::Ref<engine::GameObject> White;
    engine::Ref<engine::GameObject> ChooseModeCanvas;
    engine::Ref<engine::GameObject> AboutCanvas;
    engine::Ref<engine::Button> Home;
    engine::Ref<engine::Button> Exercises;
    engine::Ref<engine::Button> Lifehacks;
    engine::Ref<engine::Button> Share;
    engine::Ref<engine::Button> ReviewButton;
    engine::Ref<engine::Button> CloseAbout;
    engine::Ref<engine::Button> EmailLink;
    engine::Ref<engine::Button> InstagramLink;
    engine::Ref<engine::Button> VKLink;
    engine::Ref<engine::Button> YoutubeLink;
    engine::Ref<engine::Button> OKLink;

    void OnEnter() override;
    void OnExit() override;
    // Shares the app (AppShare.h), as the games screen does.
    void ShareApp();

protected:
    void Awake() override;

private:
    std::string _email, _inst, _vk, _youtube, _ok;
};

// The language choice over the games screen.
class LanguageState : public ObjectState {
public:
    engine::Ref<engine::GameObject> White;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::Button> EN;
    engine::Ref<engine::Button> RU;
    engine::Ref<engine::Button> Home;

    void OnEnter() override;
    void OnExit() override;
    // The language already set only returns to the games screen; another one is stored and
    // the download screen brings the content of that language.
    void SetLanguage(int lan);

protected:
    void Awake() override;
};

// A sub-screen with the backdrop, its canvas, a home button and, for most, a back button.
class SubScreenState : public ObjectState {
public:
    engine::Ref<engine::GameObject> White;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::Button> Home;
    engine::Ref<engine::Button> Back;

    void OnEnter() override;
    void OnExit() override;
};

// The mats catalogue.
class MatsState : public SubScreenState {
protected:
    void Awake() override;
};

// A mat's detail.
class MatsBigState : public SubScreenState {
protected:
    void Awake() override;
};

// The list of tip videos.
class LifehacksState : public SubScreenState {
protected:
    void Awake() override;
};

// A tip video; leaving it stops the video.
class LifehackBigState : public SubScreenState {
protected:
    void Awake() override;
};

// An exercise's detail, with its photos in a panel of their own; Back returns to the parents'
// screen, whose list it was opened from.
class ExerciseBigState : public SubScreenState {
public:
    engine::Ref<engine::GameObject> BigPhotoCanvas;
    engine::Ref<engine::Button> MorePics;
    engine::Ref<engine::Button> CloseMorePics;

    void OnEnter() override;
    void OnExit() override;

protected:
    void Awake() override;
};

// What the feedback state asks of the form it shows, which lives with the feedback screen.
class ReviewForm : public engine::Behaviour {
public:
    // Shows the form, or what became of the review sent before.
    virtual void Reload() = 0;
    // The screen was left: an answer still on its way must not show it again.
    virtual void Leave() = 0;
};

// The feedback form.
class ReviewState : public ObjectState {
public:
    engine::Ref<engine::GameObject> White;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> AboutCanvas;
    engine::Ref<ReviewForm> ReviewController;
    engine::Ref<engine::Button> Home;
    engine::Ref<engine::Button> Back;

    void OnEnter() override;
    void OnExit() override;

protected:
    void Awake() override;
};
