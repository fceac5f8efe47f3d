/*
 * Drives a play-through as a state machine: a pick in Waiting starts DoingExercise, which moves
 * the camera in, opens the mat panel (ChoosingMats), plays the exercise (training) and returns to
 * Waiting. Progress is kept in _animalnames, the names still to play; Update watches it to bring
 * out the bear and to finish the game. The coroutines and the click handlers meet in two shared
 * members: _currentTip, whose clearing lets a waiting coroutine go on, and _matWaitForClick, which
 * makes touched mats queue until UnlockMats. GameMenuController shares just the pause logic.
 */
#include "app/games/InGameController.h"

#include <algorithm>
#include <cmath>

#include "app/core/GameData.h"
#include "app/core/Utils.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::Log;
using engine::Vec2;

namespace {

// Hands back a reference to one of its two arguments, so callers must pass clips that outlive the
// call, as the members below do. A language other than Russian gets the English clip.
const std::shared_ptr<engine::AudioClip>& ForLanguage(const std::shared_ptr<engine::AudioClip>& en,
                                                      const std::shared_ptr<engine::AudioClip>& ru) {
    return GameData::Language() == engine::SystemLanguage::Russian ? ru : en;
}

// A missing clip counts as 0 seconds, so the waits and delayed calls built on it still run, just
// without the pause for speech.
float LengthOf(const std::shared_ptr<engine::AudioClip>& clip) { return clip ? clip->Length() : 0.0f; }

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Angles made non-negative, as a target's rotation is given.
float NonNegative(float degrees) {
    // fmod keeps the sign of its input, hence the second step: -90 stays -90 and becomes 270,
    // while 450 becomes 90.
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

// Where an object is in the world; a control of a world canvas where the camera last showed it.
Vec2 WorldPointOf(engine::GameObject& object) {
    // The centre of the control's screen rectangle is turned back into a world point through the
    // main camera. Without a RectTransform, before the first layout or without a camera, the
    // object's own position has to do.
    auto* rect = object.GetComponent<engine::RectTransform>();
    engine::Camera* camera = engine::Camera::Main();
    if (!rect || !rect->LaidOut() || !camera) return object.WorldPosition();
    const Vec2 screen = engine::Canvas::ScreenSize();
    return camera->ScreenToWorld(rect->ScreenRect().Center(), screen.x, screen.y);
}

}  // namespace

engine::Image* PauseButtonImage(engine::GameObject* button) {
    if (!button) return nullptr;
    // The glyph named "Icon", however deep the button keeps it.
    std::vector<engine::GameObject*> stack{button};
    // Depth first with an explicit stack. The button itself is skipped even if it is called
    // "Icon", and an "Icon" without an Image does not end the search.
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        if (o != button && o->Name() == "Icon")
            if (auto* image = o->GetComponent<engine::Image>()) return image;
        for (const auto& child : o->Children()) stack.push_back(child.get());
    }
    // With no icon found, the button's own picture is the one to swap; this may be null, which
    // TogglePause checks for.
    return button->GetComponent<engine::Image>();
}

namespace {

// Every game pauses the same way: the pause card shows, the button turns to "play" and game time
// stops; pressed again, all of it goes back. True when the game is paused now.
bool TogglePause(engine::GameObject* button, engine::GameObject* card, const std::shared_ptr<engine::Sprite>& pauseSprite,
                 const std::shared_ptr<engine::Sprite>& playSprite) {
    // The time scale itself is the pause flag: no second one is kept that could disagree with it.
    const bool pausing = engine::Time::TimeScale() != 0;
    if (auto* image = PauseButtonImage(button)) image->Sprite = pausing ? playSprite : pauseSprite;
    if (card) card->SetActive(pausing);
    Log::Info("{}", pausing ? "paused" : "unpaused");
    engine::Time::SetTimeScale(pausing ? 0 : 1);
    return pausing;
}

}  // namespace

// These five look the language up on each call, so a change of language counts from the next line
// spoken. The clip may be null.
const std::shared_ptr<engine::AudioClip>& InGameController::SmallAudioTip() const { return ForLanguage(SmallAudioTip_en, SmallAudioTip_ru); }
const std::shared_ptr<engine::AudioClip>& InGameController::SayHello() const { return ForLanguage(SayHello_en, SayHello_ru); }
const std::shared_ptr<engine::AudioClip>& InGameController::SayRepeat() const { return ForLanguage(SayRepeat_en, SayRepeat_ru); }
const std::shared_ptr<engine::AudioClip>& InGameController::Finish() const { return ForLanguage(Finish_en, Finish_ru); }
const std::shared_ptr<engine::AudioClip>& InGameController::WeSawBear() const { return ForLanguage(WeSawBear_en, WeSawBear_ru); }

void InGameController::Awake() {
    // Read before this controller can pause anything, so that OnDestroy has the value to put back.
    _timeScaleFound = engine::Time::TimeScale();
    _spawnedMats.clear();
    Voice->Volume = GameData::VoiceVolume();
    BackgroundMusic->Volume = GameData::MusicVolume();
}

void InGameController::Start() {
    Bear->SetActive(false);
    _animalnames.clear();
    // The names collected here are the work left to do: DoingExercise erases one after each
    // exercise. Names must be unique, since erasing one removes all equal entries and both animals
    // would count as done.
    for (const auto& animal : Animals) {
        if (!animal) continue;
        _animalnames.push_back(animal->Name);
        animal->controller = this;
    }
    _state = State::showingUI;
    _camera = engine::Camera::Main();
    if (_camera) {
        // The view MoveCamera returns to after each exercise; SetStartView replaces it when the
        // screen changes shape.
        _cameraStartPos = _camera->Position();
        _cameraStartSize = _camera->OrthographicSize;
    } else {
        // The game goes on without a camera: MoveCamera then reports arrival at once.
        Log::Error("camera is null");
    }
    engine::Ref<engine::Button> pause = PauseButton->GetComponentInChildren<engine::Button>(true);
    pause->OnClick.Add(*this, [this] { PauseGame(); });
    Home->OnClick.Add(*this, [this] { GoHome(); });
    StartTask(WaitForCloseBigTip());
}

void InGameController::OnDestroy() {
    StopAllTasks();
    // A game left while paused must not leave game time stopped for the scene after it, whose
    // delayed calls and waits run on it.
    engine::Time::SetTimeScale(_timeScaleFound);
}

// Gives the one voice source a new clip. A null clip leaves the line being spoken untouched, which
// is why callers that want silence first call StopVoice themselves.
void InGameController::Say(const std::shared_ptr<engine::AudioClip>& clip) {
    // A line the game has no recording of is not said.
    if (!clip) return;
    Voice->Clip = clip;
    Voice->Play();
}

void InGameController::StopVoice() {
    Voice->Stop();
}

void InGameController::After(float seconds, std::function<void()> action) {
    // On this controller's object: a callback still waiting when the scene goes goes with it.
    Utils::ActionDelayed(&gameObject(), seconds,
                         [self = engine::Ref<InGameController>(this), action = std::move(action)] {
                             // Checking the reference first is what lets the callers' actions
                             // capture a bare `this`.
                             if (self) action();
                         });
}

engine::Task<> InGameController::WaitForCloseBigTip() {
    _showingFirstTip = true;
    Say(SayHello());
    co_await engine::Seconds(LengthOf(SayHello()) + 1.0f);
    // An animal tapped during the greeting has cleared the flag; DoingExercise is in charge then,
    // and the start tip must not open over it.
    if (!_showingFirstTip) co_return;
    _currentTip = StartTip;
    // A game may have no start tip, nor a finish tip, nor a mat panel or a small tip for an
    // animal: that step is then skipped.
    if (StartTip) StartTip->SetActive(true);
    while (_currentTip) co_await engine::NextFrame();
    // The same check after the tip: if a pick ended the greeting, the state belongs to
    // DoingExercise, and writing Waiting here would let a second animal be picked during the first
    // one's turn.
    if (_showingFirstTip) _state = State::Waiting;
}

void InGameController::Update() {
    if (_isFinished) return;
    // The bear is inactive until now and cannot be tapped, so the last name left is its own. The
    // flag makes the announcement happen once; the bear itself follows 3 seconds later.
    if (_animalnames.size() == 1 && _needToSayBear) {
        _needToSayBear = false;
        Say(WeSawBear());
        TreeAnimated->SetActive(true);
        After(3.0f, [this] {
            Bear->SetActive(true);
        });
    }
    // The last name is gone, so the game ends, once: _isFinished stops later updates at the top.
    // The early return also protects the random pick below, where size() - 1 of an empty list
    // would wrap round to a huge number.
    if (_animalnames.empty()) {
        if (FinishTip) FinishTip->SetActive(true);
        _isFinished = true;
        _state = State::showingUI;
        StopVoice();
        Say(FaFa);
        // The closing words wait for the fanfare clip to end; without that clip they follow with
        // no delay.
        After(LengthOf(FaFa), [this] { Say(Finish()); });
        // Invoked in the same update that shows the finish tip, so that a listener such as Finale
        // can move the card out of sight before the frame is drawn.
        Finished.Invoke();
        return;
    }
    const float dt = engine::Time::DeltaTime();
    if (_state == State::Waiting) {
        _stayTime += dt;
        if (_stayTime > SmallTipDelay) {
            _stayTime = 0;
            // Both ends of the range are included: three names left give 0, 1 or 2.
            std::uniform_int_distribution<std::size_t> pick(0, _animalnames.size() - 1);
            ShowSmallTip(_animalnames[pick(_random)]);
        }
    } else {
        _stayTime = 0;
    }
    if (_state == State::ChoosingMats) {
        // Time since the last touch of a mat, as MatClicked sets it back to zero. When it runs out
        // the animal's request is repeated.
        _matsStayTime += dt;
        if (_matsStayTime > MatsWaitingTime) {
            _matsStayTime = 0;
            if (_currentAnimal && _currentAnimal->SayChoose()) {
                // Mats touched during the repeated request are queued, and are taken when the
                // clip's length has passed.
                _matWaitForClick = true;
                const auto clip = _currentAnimal->SayChoose();
                Say(clip);
                After(LengthOf(clip), [this] { UnlockMats(); });
            }
        }
    } else {
        _matsStayTime = 0;
    }
}

void InGameController::AnimalClicked(AnimalController& clicked) {
    // showingUI also covers the camera's travel and the finish. The flag tells the greeting and
    // start tip, where a pick is welcome, from those.
    const bool accepted = _state == State::Waiting || (_state == State::showingUI && _showingFirstTip);
    if (!accepted) return;
    _showingFirstTip = false;
    // An animal whose name is no longer listed has had its turn, and the child is asked to choose
    // another.
    if (std::find(_animalnames.begin(), _animalnames.end(), clicked.Name) != _animalnames.end())
        StartTask(DoingExercise(engine::Ref<AnimalController>(&clicked)));
    else
        ChooseAnotherOne();
}

void InGameController::ChooseAnotherOne() {
    StopVoice();
    Say(SayRepeat());
    Log::Info("Choose another animal!");
}

// One animal's whole turn, from the pick to the camera's return. The animal may be destroyed
// during a wait, so the reference is tested again after the waits before it is used.
engine::Task<> InGameController::DoingExercise(engine::Ref<AnimalController> choosed) {
    // The count also selects the slot a right mat flies to, so it must start from zero for each
    // animal.
    _choosedMatsCnt = 0;
    _currentAnimal = choosed;
    if (_currentSmallTip) _currentSmallTip->SetActive(false);
    StopVoice();
    // Leaving Waiting shuts AnimalClicked to further picks while the camera travels.
    _state = State::showingUI;
    Log::Info("showingUI");

    while (choosed) {
        // Target and size are read anew each frame, so a StageFit change during the journey is
        // followed. An animal without a marker is approached at its own position.
        const Vec2 mid = choosed->CameraMidPosition ? choosed->CameraMidPosition->WorldPosition() : choosed->gameObject().WorldPosition();
        if (MoveCamera(mid, CameraToAnimalSize)) break;
        co_await engine::NextFrame();
    }
    if (!choosed) co_return;

    HideAnimals(choosed.Get());
    ShowBigTip(*choosed);
    StopVoice();
    if (choosed->SayChoose()) Say(choosed->SayChoose());
    // The turn now waits until CloseBigTip clears _currentTip. That happens as the panel starts to
    // slide away, not when it is gone, so training begins while it is still leaving.
    _state = State::ChoosingMats;

    while (_currentTip) co_await engine::NextFrame();

    _state = State::training;
    StopVoice();
    if (choosed && choosed->SayBefore()) {
        const auto before = choosed->SayBefore();
        Say(before);
        co_await engine::Seconds(LengthOf(before) + 1.0f);
    }
    if (!choosed) co_return;

    Log::Info("training like a {}", choosed->Name);
    if (auto* animator = choosed->gameObject().GetComponentInChildren<engine::Animator>(true))
        animator->SetTrigger(choosed->AnimationName);
    StopVoice();
    if (choosed->SayAfter()) Say(choosed->SayAfter());
    co_await engine::Seconds(choosed->ExerciseTime);
    if (!choosed) co_return;

    if (auto* animator = choosed->gameObject().GetComponentInChildren<engine::Animator>(true)) {
        // The start trigger is cleared before the stop trigger is set, so that one still pending
        // cannot start the exercise again.
        animator->ResetTrigger(choosed->AnimationName);
        animator->SetTrigger(_stopTrigger);
    }
    // The mats go and the other animals come back before the camera pulls out, so the room is
    // complete when it comes into view.
    DestroyMats();
    ShowAnimals();

    while (!MoveCamera(_cameraStartPos, _cameraStartSize)) co_await engine::NextFrame();

    // There is no wait between here and the erase below, so Update sees the new state and the
    // shorter list together.
    _state = State::Waiting;
    _currentAnimal.Reset();
    std::erase(_animalnames, choosed->Name);
    choosed->ShowDone();
    Log::Info("waiting");
}

// The new view is stored in any state, but the camera jumps to it only while resting. A camera on
// its way back reads the stored values each frame and ends up there anyway.
void InGameController::SetStartView(Vec2 position, float size) {
    _cameraStartPos = position;
    _cameraStartSize = size;
    // Resting there: waiting for a pick, in the greeting and the start tip, or at the finish.
    const bool resting = _state == State::Waiting || (_state == State::showingUI && (_showingFirstTip || _isFinished));
    if (!_camera || !resting) return;
    _camera->OrthographicSize = size;
    _camera->gameObject().SetWorldPosition(position);
}

// Takes one frame's step towards the target and tells whether the camera has arrived, so it must
// be called each frame until it returns true.
bool InGameController::MoveCamera(Vec2 newPosition, float size) {
    if (!_camera) return true;
    engine::Camera& camera = *_camera;
    // The camera keeps its own depth: only x and y of the target count.
    const Vec2 target = newPosition;
    // The share of the remaining way covered this frame: at 60 frames a second 1/60 * 1.5 = 0.025,
    // so a size going from 5 to 3 first drops to 4.95. Clamping to 1 keeps a very long frame from
    // overshooting.
    const float t = std::clamp(engine::Time::DeltaTime() * 1.5f, 0.0f, 1.0f);
    bool sizeArrived = true;
    const float current = camera.OrthographicSize;
    // Zooming stops within 0.1 and does not snap: on the way from 5 to 3 the size comes to rest a
    // little above 3. Arrival is normally reported by the next call, which finds the size close
    // enough and skips this block.
    if (std::abs(current - size) > 0.1f) {
        camera.OrthographicSize = current + (size - current) * t;
        sizeArrived = camera.OrthographicSize == size;
    }
    const Vec2 position = camera.Position();
    const Vec2 moved = position + (target - position) * t;
    camera.gameObject().SetWorldPosition(moved);
    return sizeArrived && Distance(moved, target) < 0.1f;
}

void InGameController::ShowBigTip(AnimalController& choosed) {
    if (!choosed.MatCanvas) return;
    engine::GameObject& tip = *choosed.MatCanvas;
    _currentTip = &tip;
    // The panel's present place is where it shall come to rest, so it is read before the panel is
    // moved aside.
    const Vec2 p = tip.WorldPosition();
    // Twice the orthographic size is the view's full height: at size 3 the panel starts 6 units to
    // the right of its place.
    const float away = 2 * (_camera ? _camera->OrthographicSize : _cameraStartSize);
    tip.SetWorldPosition(p + Vec2{away, 0});
    tip.SetActive(true);
    engine::Tweens::Move(tip, p, 3.0f);
}

void InGameController::CloseBigTip(AnimalController& animal) {
    // Touches still waiting for a panel that goes are for nothing now.
    DropWaitingMats();
    if (engine::GameObject* tip = _currentTip.Get()) {
        // Clearing the reference releases the coroutine waiting on it, so the slide below works
        // with its own pointer.
        _currentTip.Reset();
        const float away = 2 * (_camera ? _camera->OrthographicSize : _cameraStartSize);
        // The 3-second slide in may still be running, and would pull against the slide out.
        engine::Tweens::Kill(*tip);
        engine::Tweens::Move(*tip, tip->WorldPosition() + Vec2{away, 0}, 3.0f)
            .OnComplete(*this, [tip = engine::Ref<engine::GameObject>(tip)] {
                if (tip) tip->SetActive(false);
            });
    }
    // The mat step shows the animal to one side; for the exercise the view pans to put it in the
    // middle. The zoom stays as it is.
    if (_camera && animal.CameraCenterPosition)
        engine::Tweens::Move(_camera->gameObject(), animal.CameraCenterPosition->WorldPosition(), 1.0f);
}

void InGameController::MatClicked(MatController& clicked, AnimalController& animal) {
    _matsStayTime = 0;
    Log::Info("{} pressed", clicked.Name);
    if (_matWaitForClick) {
        // While a mat flies or a sound plays the mats wait: the touch waits its turn, lifted so
        // that the child sees it was heard, and is taken when the mats are free.
        const bool waiting = std::any_of(_queuedMats.begin(), _queuedMats.end(), [&](const WaitingMat& w) { return w.Mat.Get() == &clicked; });
        // A mat is queued once however often it is touched, and the queue keeps the order of the
        // touches.
        if (!waiting) _queuedMats.push_back({engine::Ref<MatController>(&clicked), engine::Ref<AnimalController>(&animal)});
        clicked.Lift();
        return;
    }
    TakeMat(clicked, animal);
}

// Frees the mats and takes the queued touches in order. TakeMat may lock the mats again, which
// ends the loop with the rest still queued: of two mats touched during a flight, the first takes
// off now and the second waits for it to land.
void InGameController::UnlockMats() {
    _matWaitForClick = false;
    while (!_matWaitForClick && !_queuedMats.empty()) {
        const WaitingMat next = _queuedMats.front();
        _queuedMats.erase(_queuedMats.begin());
        // Taken only for the panel still open, and a mat that is still there to take.
        if (!next.Mat || !next.Animal || _state != State::ChoosingMats || next.Animal.Get() != _currentAnimal.Get() ||
            !next.Mat->Button || !next.Mat->Button->IsActiveAndEnabled()) {
            if (next.Mat) next.Mat->Settle();
            continue;
        }
        TakeMat(*next.Mat, *next.Animal);
    }
}

void InGameController::DropWaitingMats() {
    for (const auto& waiting : _queuedMats)
        if (waiting.Mat) waiting.Mat->Settle();
    _queuedMats.clear();
}

void InGameController::TakeMat(MatController& clicked, AnimalController& animal) {
    if (!clicked.IsRight) {
        // Counts wrong mats in a row, as a right one sets it back to zero. With MaxIncorrectMats
        // at 3, the first two free the mats after the sound; the third starts the count afresh and
        // repeats the request, with the mats locked until that has been said too.
        _incorrectMatsClicked += 1;
        Log::Info("here {}", _incorrectMatsClicked);
        _matWaitForClick = true;
        animal.Nope();
        clicked.Wiggle();
        StopVoice();
        Say(IncorrectMat);
        After(LengthOf(IncorrectMat), [this] {
            if (_incorrectMatsClicked < MaxIncorrectMats) {
                UnlockMats();
                return;
            }
            _incorrectMatsClicked = 0;
            if (_currentAnimal && _currentAnimal->SayChoose()) {
                Log::Info("here");
                const auto clip = _currentAnimal->SayChoose();
                Say(clip);
                After(LengthOf(clip), [this] { UnlockMats(); });
            } else {
                UnlockMats();
            }
        });
        return;
    }

    _incorrectMatsClicked = 0;
    _choosedMatsCnt += 1;
    StopVoice();
    const auto sound = clicked.Sound();
    Say(sound);
    // The praise follows 0.1 seconds after the mat's own sound, and is left out if the voice is
    // busy by then, for instance with the next mat.
    After(LengthOf(sound) + 0.1f, [this] {
        if (!Voice->IsPlaying()) Say(RightMat);
    });
    Log::Info("{}", _choosedMatsCnt);
    clicked.Bounce();

    // The count has already gone up, so the first right mat gets slot 0.
    const std::size_t slot = static_cast<std::size_t>(_choosedMatsCnt - 1);
    if (clicked.ItemTemplate && slot < animal.MatsPositions.size() && animal.MatsPositions[slot]) {
        // Where the mat lies on its panel, in the world.
        const Vec2 from = WorldPointOf(clicked.gameObject());
        engine::GameObject& copy = clicked.ItemTemplate.Instantiate(animal.gameObject(), clicked.Name);
        copy.SetWorldPosition(from);
        // Cancels the animal's rotation so that the copy starts upright: under an animal turned by
        // 30 degrees it gets -30. The tween below then turns it to the slot's angle.
        copy.transform.LocalRotation = -animal.gameObject().WorldRotation();
        // Kept so that DestroyMats can remove the copies when the exercise is over.
        _spawnedMats.emplace_back(&copy);
        _matWaitForClick = true;
        engine::GameObject& target = *animal.MatsPositions[slot];
        engine::Tweens::Move(copy, target.WorldPosition(), 1.0f)
            .OnComplete(*this, [this, animal = engine::Ref<AnimalController>(&animal)] {
                // Closing comes before unlocking: CloseBigTip empties the queue, so UnlockMats
                // finds no leftover touch to take for a panel that is leaving.
                if (_choosedMatsCnt == _matsCnt && animal) CloseBigTip(*animal);
                UnlockMats();
            });
        engine::Tweens::Rotate(copy, NonNegative(target.WorldRotation()), 1.0f, engine::RotateMode::Shortest);
    }
    // Comes after the flight is set up, which needs the mat's place on the panel.
    clicked.SetInactive();
}

void InGameController::ShowSmallTip(const std::string& choosedName) {
    auto it = std::find_if(Animals.begin(), Animals.end(), [&](const auto& a) { return a && a->Name == choosedName; });
    // An animal without a small tip gets no spoken hint either.
    if (it == Animals.end() || !(*it)->SmallTip) return;
    if (SmallAudioTip()) Voice->PlayOneShot(SmallAudioTip());
    _currentSmallTip = (*it)->SmallTip;
    _currentSmallTip->SetActive(true);
    After(SmallTipDuration, [this] {
        if (_currentSmallTip) _currentSmallTip->SetActive(false);
    });
}

void InGameController::HideAnimals(AnimalController* current) {
    for (const auto& animal : Animals)
        if (animal && animal.Get() != current) animal->gameObject().SetActive(false);
}

void InGameController::ShowAnimals() {
    // The bear is left out, because Update alone decides when it appears. After its own turn it
    // needs no showing: HideAnimals spared it as the current animal.
    AnimalController* bear = Bear ? Bear->GetComponent<AnimalController>() : nullptr;
    for (const auto& animal : Animals)
        if (animal && animal.Get() != bear) animal->gameObject().SetActive(true);
}

void InGameController::DestroyMats() {
    for (const auto& mat : _spawnedMats)
        if (mat) engine::GameObject::Destroy(*mat);
    _spawnedMats.clear();
}

void InGameController::PauseGame() {
    // The voice stops with the game, and goes on afterwards only if it was speaking.
    if (TogglePause(PauseButton.Get(), PauseCanvas.Get(), PauseSprite, PlaySprite)) {
        if (Voice->IsPlaying()) {
            // Remembers that a line was cut off, so that resuming does not start a voice that was
            // silent.
            _needToContinue = true;
            Voice->Pause();
        }
    } else if (_needToContinue) {
        Voice->UnPause();
        _needToContinue = false;
    }
}

void InGameController::GoHome() {
    LoadingScreen->SetActive(true);
    StartTask(LoadSceneProgress(engine::SceneManager::LoadAsync(MENU_SCENE)));
}

// The operation is held by value, which keeps it alive across the waits.
engine::Task<> InGameController::LoadSceneProgress(std::shared_ptr<engine::SceneLoadOperation> op) {
    while (!op->IsDone) {
        progressLoading->FillAmount = op->Progress;
        co_await engine::NextFrame();
    }
    // The loop ends without drawing the last progress, so the bar is filled here.
    progressLoading->FillAmount = 1;
}

// GameMenuController

void GameMenuController::Awake() { _timeScaleFound = engine::Time::TimeScale(); }

void GameMenuController::Start() {
    engine::Ref<engine::Button> pause = PauseButton->GetComponentInChildren<engine::Button>(true);
    pause->OnClick.Add(*this, [this] { PauseGame(); });
    Home->OnClick.Add(*this, [] { engine::SceneManager::Load(InGameController::MENU_SCENE); });
}

// Home can be pressed while paused, so the time scale is put back here for the next scene.
void GameMenuController::OnDestroy() { engine::Time::SetTimeScale(_timeScaleFound); }

// The result is not needed: this controller has no voice to hold.
void GameMenuController::PauseGame() { TogglePause(PauseButton.Get(), PauseCanvas.Get(), PauseSprite, PlaySprite); }
