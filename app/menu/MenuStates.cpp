#include "app/menu/MenuStates.h"

#include <stdexcept>

#include "app/core/AppSettings.h"
#include "app/core/DataInit.h"
#include "app/core/GameData.h"
#include "app/exercises/ExercisesState.h"
#include "app/feedback/ReviewController.h"
#include "app/menu/DetailScreens.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Links.h"
#include "engine/platform/Share.h"

using engine::Log;

namespace {

// Entry shows what the scene gave; a missing one is a setup error, named in the log.
void Show(const engine::Ref<engine::GameObject>& object, const char* name) {
    if (!object) throw std::runtime_error(std::string(name) + " is null");
    object->SetActive(true);
}

// Exit hides what is there and skips what is not.
void Hide(const engine::Ref<engine::GameObject>& object) {
    if (object) object->SetActive(false);
}

// Adds `action` to a button the scene may have left out.
template <class F>
void OnPress(const engine::Ref<engine::Button>& button, const engine::Lifetime& owner, F action) {
    if (button) button->OnClick.Add(owner, std::move(action));
}

template <class T>
void Go(ObjectState& from) {
    if (!from.Machine) {
        Log::Error("Machine is null");
        return;
    }
    from.Machine->SwitchState<T>();
}

StateMachineController* Controller() {
    if (!StateMachineController::Instance) Log::Error("StateMachineController is null");
    return StateMachineController::Instance.Get();
}

void StopLifehackVideo() {
    if (auto* screen = LifehackScreenController::Instance.Get()) screen->StopVideo();
}

}  // namespace

// MainState

void MainState::Awake() {
    OnPress(Mats, *this, [] {
        if (auto* c = Controller()) c->Switch2Mats();
    });
}
void MainState::OnEnter() { Show(GameCanvas, "GameCanvas"); }
void MainState::OnExit() { Hide(GameCanvas); }

// ChooseModeState

void ChooseModeState::Awake() {
    const OutwardLinks& links = AppSettings::Links();
    _email = links.ShopEmail;
    _inst = links.Messenger;
    _vk = links.VK;
    _youtube = links.YouTube;
    _ok = links.OK;
    _shareTitle = {{engine::SystemLanguage::English, "Share"}, {engine::SystemLanguage::Russian, "Поделиться"}};
    _shareText = {{engine::SystemLanguage::English, "I recommend the application ZAVIKOM!"},
                  {engine::SystemLanguage::Russian, "Рекомендую приложение ЗАВИКОМ!"}};

    OnPress(Home, *this, [this] { Go<MainState>(*this); });
    OnPress(Exercises, *this, [this] { Go<ExercisesState>(*this); });
    OnPress(Lifehacks, *this, [this] { Go<LifehacksState>(*this); });
    OnPress(Share, *this, [this] { ShareApp(); });
    OnPress(ReviewButton, *this, [] {
        if (auto* c = Controller()) c->SwitchToReview();
    });
    OnPress(CloseAbout, *this, [this] { Hide(AboutCanvas); });
    OnPress(EmailLink, *this, [this] { engine::Links::Open(_email); });
    OnPress(InstagramLink, *this, [this] { engine::Links::Open(_inst); });
    OnPress(VKLink, *this, [this] { engine::Links::Open(_vk); });
    OnPress(YoutubeLink, *this, [this] { engine::Links::Open(_youtube); });
    OnPress(OKLink, *this, [this] { engine::Links::Open(_ok); });
}

void ChooseModeState::OnEnter() {
    Show(White, "White");
    if (AboutCanvas) AboutCanvas->SetActive(false);
    Show(ChooseModeCanvas, "ChooseModeCanvas");
}

void ChooseModeState::OnExit() {
    Hide(White);
    Hide(AboutCanvas);
    Hide(ChooseModeCanvas);
}

std::string ChooseModeState::_shareLink() const {
    return GameData::Language() == engine::SystemLanguage::Russian ? AppSettings::Links().ShareRu : AppSettings::Links().ShareEn;
}

void ChooseModeState::ShareApp() {
    // The two texts exist in English and Russian, and the language is always one of them.
    const int lang = GameData::Language() == engine::SystemLanguage::Russian ? engine::SystemLanguage::Russian
                                                                             : engine::SystemLanguage::English;
    engine::ShareSheet::Show({_shareTitle.at(lang), _shareText.at(lang), _shareLink()});
}

// LanguageState

void LanguageState::Awake() {
    OnPress(EN, *this, [this] { SetLanguage(engine::SystemLanguage::English); });
    OnPress(RU, *this, [this] { SetLanguage(engine::SystemLanguage::Russian); });
    OnPress(Home, *this, [this] { Go<MainState>(*this); });
}

void LanguageState::OnEnter() {
    Show(White, "White");
    Show(Canvas, "Canvas");
}

void LanguageState::OnExit() {
    Hide(White);
    Hide(Canvas);
}

void LanguageState::SetLanguage(int lan) {
    if (lan == GameData::Language()) {
        if (auto* c = Controller()) c->Switch2Main();
        return;
    }
    GameData::SetLanguage(lan);
    engine::SceneManager::Load(Scenes::Downloading);
}

// The sub-screens

void SubScreenState::OnEnter() {
    Show(White, "White");
    Show(Canvas, "Canvas");
}

void SubScreenState::OnExit() {
    Hide(White);
    Hide(Canvas);
}

void MatsState::Awake() {
    OnPress(Home, *this, [this] { Go<MainState>(*this); });
}

void MatsBigState::Awake() {
    OnPress(Home, *this, [] {
        if (auto* c = Controller()) c->Switch2Main();
    });
    OnPress(Back, *this, [] {
        if (auto* c = Controller()) c->Switch2Mats();
    });
}

void LifehacksState::Awake() {
    OnPress(Home, *this, [] {
        if (auto* c = Controller()) c->Switch2Main();
    });
    OnPress(Back, *this, [] {
        if (auto* c = Controller()) c->Switch2ChooseMode();
    });
}

void LifehackBigState::Awake() {
    OnPress(Home, *this, [this] {
        StopLifehackVideo();
        Go<MainState>(*this);
    });
    OnPress(Back, *this, [this] {
        StopLifehackVideo();
        Go<LifehacksState>(*this);
    });
}

void ExerciseBigState::Awake() {
    OnPress(Home, *this, [this] { Go<MainState>(*this); });
    OnPress(Back, *this, [this] { Go<ExercisesState>(*this); });
    OnPress(MorePics, *this, [this] { Show(BigPhotoCanvas, "BigPhotoCanvas"); });
    OnPress(CloseMorePics, *this, [this] { Hide(BigPhotoCanvas); });
}

void ExerciseBigState::OnEnter() {
    SubScreenState::OnEnter();
    if (BigPhotoCanvas) BigPhotoCanvas->SetActive(false);
}

void ExerciseBigState::OnExit() {
    SubScreenState::OnExit();
    Hide(BigPhotoCanvas);
}

// ReviewState

void ReviewState::Awake() {
    OnPress(Home, *this, [] {
        if (auto* c = Controller()) c->Switch2Main();
    });
    OnPress(Back, *this, [] {
        if (auto* c = Controller()) c->Switch2ChooseMode();
    });
}

void ReviewState::OnEnter() {
    Show(White, "White");
    if (!ReviewController) throw std::runtime_error("ReviewController is null");
    ReviewController->Reload();
}

void ReviewState::OnExit() {
    // An answer still on its way must not bring the form back over the next screen.
    if (ReviewController) ReviewController->Leave();
    Hide(White);
    Hide(Canvas);
    Hide(AboutCanvas);
}
