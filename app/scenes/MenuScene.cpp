#include "app/exercises/ExercisesScreen.h"
#include "app/exercises/ExercisesState.h"
#include "app/feedback/ReviewScreen.h"
#include "app/gate/AgeCheckController.h"
#include "app/gate/AgeCheckScreen.h"
#include "app/menu/DetailScreensBuild.h"
#include "app/menu/LanguageScreen.h"
#include "app/menu/MainMenuBuilder.h"
#include "app/menu/MenuBuild.h"
#include "app/menu/MenuStates.h"
#include "app/menu/SharePanelScreen.h"
#include "app/menu/StateMachine.h"
#include "app/scenes/SceneParts.h"
#include "engine/time/Time.h"

using engine::GameObject;

// The menu: the games screen with every screen of the menu over it, drawn in this order, and
// the state machine that shows one of them at a time.
void BuildMenuScene(engine::Scene&) {
    // A game left by its home button while paused keeps the time scale at 0; the menu's delayed
    // calls and waits run on game time, so the menu starts it again.
    engine::Time::SetTimeScale(1);
    auto& menu = AppCanvas("Menu");
    const auto games = BuildGamesScreen(menu);
    auto& white = BuildWhite(menu);
    const auto parents = BuildParentsScreen(menu);
    const auto language = BuildLanguageScreen(menu);
    const auto mats = BuildMatsScreen(menu);
    const auto mat = BuildMatScreen(menu);
    const auto lifehacks = BuildLifehacksScreen(menu);
    auto lifehack = BuildLifehackScreen(menu);
    const auto exercise = BuildExerciseScreen(menu);
    const auto exercises = BuildExercisesScreen(menu);
    const auto review = BuildReviewScreen(menu);
    const auto loading = BuildLoadingScreen(menu);
    auto sound = BuildSoundSettings(menu, *games.SettingsButton);
    BuildSharePanel(menu);
    auto gate = BuildAgeCheck(menu, *games.ParentsModeButton);
    lifehack.Screen.Music = &sound.Music;

    auto& builder = AddMainMenuBuilder(menu, games, mats, lifehacks, parents, loading);
    builder.ThroughGate = [gate = engine::Ref<AgeCheckController>(&gate.Controller)](const engine::Lifetime& owner,
                                                                                      std::function<void()> action) {
        if (gate) gate->Ask(owner, std::move(action));
    };

    // The machine, its controller and every state on one object.
    auto& object = GameObject::Create("StateMachine");
    object.AddComponent<StateMachine>();
    auto& controller = object.AddComponent<StateMachineController>();

    auto& main = object.AddComponent<MainState>();
    main.GameCanvas = games.GameCanvas;
    main.Mats = games.Mats;
    main.Language = games.Language;
    if (games.Language)
        games.Language->OnClick.Add(controller, [c = engine::Ref<StateMachineController>(&controller)] {
            if (c) c->Switch2Language();
        });

    auto& choose = object.AddComponent<ChooseModeState>();
    choose.White = &white;
    choose.ChooseModeCanvas = parents.ChooseModeCanvas;
    choose.AboutCanvas = parents.AboutCanvas;
    choose.Home = parents.Home;
    choose.Exercises = parents.Exercises;
    choose.Lifehacks = parents.Lifehacks;
    choose.Share = parents.Share;
    choose.ReviewButton = parents.ReviewButton;
    choose.CloseAbout = parents.CloseAbout;
    choose.EmailLink = parents.EmailLink;
    choose.InstagramLink = parents.InstagramLink;
    choose.VKLink = parents.VKLink;
    choose.YoutubeLink = parents.YoutubeLink;
    choose.OKLink = parents.OKLink;

    auto& lang = object.AddComponent<LanguageState>();
    lang.White = &white;
    lang.Canvas = &language.Object;
    lang.EN = &language.EN;
    lang.RU = &language.RU;
    lang.Home = &language.Home;

    auto sub = [&](SubScreenState& state, GameObject& canvas, engine::Button* home, engine::Button* back) {
        state.White = &white;
        state.Canvas = &canvas;
        state.Home = home;
        state.Back = back;
    };
    sub(object.AddComponent<MatsState>(), *mats.Canvas, mats.Home.Get(), nullptr);
    sub(object.AddComponent<MatsBigState>(), mat.Object, &mat.Home, &mat.Back);
    sub(object.AddComponent<LifehacksState>(), *lifehacks.Canvas, lifehacks.Home.Get(), lifehacks.Back.Get());
    sub(object.AddComponent<LifehackBigState>(), lifehack.Object, &lifehack.Home, &lifehack.Back);
    auto& big = object.AddComponent<ExerciseBigState>();
    sub(big, exercise.Object, &exercise.Home, &exercise.Back);
    big.BigPhotoCanvas = &exercise.BigPhotoCanvas;
    big.MorePics = &exercise.MorePics;
    big.CloseMorePics = &exercise.CloseMorePics;

    auto& player = object.AddComponent<ExercisesState>();
    exercises.Wire(player);
    player.White = &white;
    player.music = &sound.Music;
    player.voice = sound.Controller.gameObject().GetComponent<engine::AudioSource>();

    auto& form = object.AddComponent<ReviewState>();
    form.White = &white;
    form.Canvas = &review.Object;
    form.ReviewController = &review.Controller;
    form.AboutCanvas = &review.AboutCanvas;
    form.Home = &review.Home;
    form.Back = &review.Back;
}
