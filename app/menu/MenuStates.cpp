/*
 * Turns the presses of the menu's buttons into moves between its states. Awake attaches the
 * handlers, and a handler switches the machine either directly, through Go, or by way of the
 * controller. The button references are used unchecked in Awake, so an installer must have filled
 * them before the state first becomes active. Entering also relies on its references, while
 * leaving tolerates unset ones.
 */
#include "app/menu/MenuStates.h"

#include "app/core/AppSettings.h"
#include "app/core/DataInit.h"
#include "app/core/GameData.h"
#include "app/menu/AppShare.h"
#include "app/menu/DetailScreens.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Links.h"

namespace {

// Names the next state by its class; `from` only supplies the machine.
template <class T>
void Go(ObjectState& from) {
    from.Machine->SwitchState<T>();
}

// Looked up at each press, not when the handlers are attached, so the controller need not exist
// yet when a state wakes.
StateMachineController& Controller() { return *StateMachineController::Instance; }

// Leaving a state hides what it shows and passes over what its screen does not have: a state
// may leave before it was ever given its screen (when the machine registers it).
void Hide(const engine::Ref<engine::GameObject>& object) {
    if (object) object->SetActive(false);
}

}  // namespace

// MainState

void MainState::Awake() {
    Mats->OnClick.Add(*this, [] { Controller().Switch2Mats(); });
}
// Leaves the white backdrop alone: the sub-screens hide it in their own OnExit, before this state
// enters.
void MainState::OnEnter() { GameCanvas->SetActive(true); }
void MainState::OnExit() { Hide(GameCanvas); }

// ChooseModeState

void ChooseModeState::Awake() {
    // The addresses are copied once, here; a later change of the settings does not reach the
    // buttons.
    const OutwardLinks& links = AppSettings::Links();
    _email = links.ShopEmail;
    _inst = links.Messenger;
    _vk = links.VK;
    _youtube = links.YouTube;
    _ok = links.OK;

    Home->OnClick.Add(*this, [this] { Go<MainState>(*this); });
    Lifehacks->OnClick.Add(*this, [this] { Go<LifehacksState>(*this); });
    Share->OnClick.Add(*this, [this] { ShareApp(); });
    ReviewButton->OnClick.Add(*this, [] { Controller().SwitchToReview(); });
    // Closes only the panel; the state stays the same. The button that opens it is wired by the
    // screen's installer.
    CloseAbout->OnClick.Add(*this, [this] { AboutCanvas->SetActive(false); });
    EmailLink->OnClick.Add(*this, [this] { engine::Links::Open(_email); });
    // Opens the messenger's address, which matches the icon and caption the installer gives this
    // button.
    InstagramLink->OnClick.Add(*this, [this] { engine::Links::Open(_inst); });
    VKLink->OnClick.Add(*this, [this] { engine::Links::Open(_vk); });
    YoutubeLink->OnClick.Add(*this, [this] { engine::Links::Open(_youtube); });
    OKLink->OnClick.Add(*this, [this] { engine::Links::Open(_ok); });
}

void ChooseModeState::OnEnter() {
    White->SetActive(true);
    // The screen starts with the maker's panel closed, however it was left.
    AboutCanvas->SetActive(false);
    ChooseModeCanvas->SetActive(true);
}

void ChooseModeState::OnExit() {
    Hide(White);
    Hide(AboutCanvas);
    Hide(ChooseModeCanvas);
}

// The leading :: picks the free function of AppShare.h; without it the method would call itself
// without end.
void ChooseModeState::ShareApp() { ::ShareApp(); }

// LanguageState

void LanguageState::Awake() {
    EN->OnClick.Add(*this, [this] { SetLanguage(engine::SystemLanguage::English); });
    RU->OnClick.Add(*this, [this] { SetLanguage(engine::SystemLanguage::Russian); });
    Home->OnClick.Add(*this, [this] { Go<MainState>(*this); });
}

void LanguageState::OnEnter() {
    White->SetActive(true);
    Canvas->SetActive(true);
}

void LanguageState::OnExit() {
    Hide(White);
    Hide(Canvas);
}

void LanguageState::SetLanguage(int lan) {
    if (lan == GameData::Language()) {
        Controller().Switch2Main();
        return;
    }
    // Stored before the load, so that the next scene already finds the new language.
    GameData::SetLanguage(lan);
    engine::SceneManager::Load(Scenes::Downloading);
}

// The sub-screens

void SubScreenState::OnEnter() {
    White->SetActive(true);
    Canvas->SetActive(true);
}

void SubScreenState::OnExit() {
    Hide(White);
    Hide(Canvas);
}

// Back is not wired here, so this screen may leave it unset.
void MatsState::Awake() {
    Home->OnClick.Add(*this, [this] { Go<MainState>(*this); });
}

void MatsBigState::Awake() {
    Home->OnClick.Add(*this, [] { Controller().Switch2Main(); });
    Back->OnClick.Add(*this, [] { Controller().Switch2Mats(); });
}

void LifehacksState::Awake() {
    Home->OnClick.Add(*this, [] { Controller().Switch2Main(); });
    Back->OnClick.Add(*this, [] { Controller().Switch2ChooseMode(); });
}

void LifehackBigState::Awake() {
    Home->OnClick.Add(*this, [this] {
        // The video is stopped in these two handlers, as this state has no OnExit of its own;
        // another way out added here must stop it too.
        LifehackScreenController::Instance->StopVideo();
        Go<MainState>(*this);
    });
    Back->OnClick.Add(*this, [this] {
        LifehackScreenController::Instance->StopVideo();
        Go<LifehacksState>(*this);
    });
}

// Back leads to the parents' screen, where the list of exercises is.
void ExerciseBigState::Awake() {
    Home->OnClick.Add(*this, [this] { Go<MainState>(*this); });
    Back->OnClick.Add(*this, [this] { Go<ChooseModeState>(*this); });
    // The photos open over the detail without a change of state, so Home and Back keep their
    // meaning.
    MorePics->OnClick.Add(*this, [this] { BigPhotoCanvas->SetActive(true); });
    CloseMorePics->OnClick.Add(*this, [this] { BigPhotoCanvas->SetActive(false); });
}

void ExerciseBigState::OnEnter() {
    SubScreenState::OnEnter();
    // Each visit begins with the detail, not with the photos.
    BigPhotoCanvas->SetActive(false);
}

void ExerciseBigState::OnExit() {
    SubScreenState::OnExit();
    Hide(BigPhotoCanvas);
}

// ReviewState

void ReviewState::Awake() {
    Home->OnClick.Add(*this, [] { Controller().Switch2Main(); });
    Back->OnClick.Add(*this, [] { Controller().Switch2ChooseMode(); });
}

// Canvas is not shown here: whether the form or the outcome of an earlier review appears is up to
// Reload.
void ReviewState::OnEnter() {
    White->SetActive(true);
    ReviewController->Reload();
}

void ReviewState::OnExit() {
    // An answer still on its way must not bring the form back over the next screen.
    if (ReviewController) ReviewController->Leave();
    // Hidden after Leave, and both canvases at once, since this state does not track which one is
    // up.
    Hide(White);
    Hide(Canvas);
    Hide(AboutCanvas);
}
