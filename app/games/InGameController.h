#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/games/AnimalController.h"
#include "app/games/MatController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Sprite.h"
#include "engine/object/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneManager.h"
#include "engine/task/Behaviour.h"
#include "engine/task/Task.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

// One play-through of a mini-game: the greeting and the start tip, the animals the child picks
// one at a time, for each the mats it asks for and the exercise it shows, the bear that comes out
// when only it is left, and the fanfare at the end; with the game's pause and home buttons.
// Mats are taken one at a time: a touch that comes while a mat flies or a sound plays waits its
// turn (it is never dropped), and is taken as soon as the mats are free, as long as its panel
// is still open.
class InGameController : public AnimalGame {
public:
    enum class State : std::int32_t { Waiting = 0, training = 1, showingUI = 2, ChoosingMats = 3 };

    float SmallTipDuration = 3.0f;
    float SmallTipDelay = 10.0f;
    float CameraToAnimalSize = 3.0f;
    float MatsWaitingTime = 10.0f;
    std::int32_t MaxIncorrectMats = 3;

    // Set by the scene.
    engine::Ref<engine::AudioSource> BackgroundMusic;
    // Every voice and effect of the play-through plays here.
    engine::Ref<engine::AudioSource> Voice;
    std::vector<engine::Ref<AnimalController>> Animals;
    engine::Ref<engine::GameObject> Bear;
    engine::Ref<engine::GameObject> TreeAnimated;
    engine::Ref<engine::GameObject> StartTip;
    engine::Ref<engine::GameObject> FinishTip;
    engine::Ref<engine::GameObject> PauseCanvas;
    engine::Ref<engine::GameObject> PauseButton;
    std::shared_ptr<engine::Sprite> PauseSprite, PlaySprite;
    engine::Ref<engine::Button> Home;
    engine::Ref<engine::GameObject> LoadingScreen;
    engine::Ref<engine::Image> progressLoading;

    std::shared_ptr<engine::AudioClip> FaFa, RightMat, IncorrectMat;
    std::shared_ptr<engine::AudioClip> SmallAudioTip_en, SmallAudioTip_ru;
    std::shared_ptr<engine::AudioClip> SayHello_en, SayHello_ru;
    std::shared_ptr<engine::AudioClip> SayRepeat_en, SayRepeat_ru;
    std::shared_ptr<engine::AudioClip> Finish_en, Finish_ru;
    std::shared_ptr<engine::AudioClip> WeSawBear_en, WeSawBear_ru;

    // The clip of the current language, read at each use.
    const std::shared_ptr<engine::AudioClip>& SmallAudioTip() const;
    const std::shared_ptr<engine::AudioClip>& SayHello() const;
    const std::shared_ptr<engine::AudioClip>& SayRepeat() const;
    const std::shared_ptr<engine::AudioClip>& Finish() const;
    const std::shared_ptr<engine::AudioClip>& WeSawBear() const;

    void AnimalClicked(AnimalController& clicked) override;
    void MatClicked(MatController& clicked, AnimalController& animal) override;
    void ShowBigTip(AnimalController& choosed);
    // Closes the big tip on show (the start tip or a mat panel) and takes the camera to the
    // animal's centre.
    void CloseBigTip(AnimalController& animal);
    void ShowSmallTip(const std::string& choosedName);
    void ChooseAnotherOne();
    void PauseGame();

    engine::Task<> WaitForCloseBigTip();
    engine::Task<> DoingExercise(engine::Ref<AnimalController> choosed);

    // What the play-through is doing, for the scene's look and for checks.
    State CurrentState() const { return _state; }
    const std::vector<std::string>& AnimalsLeft() const { return _animalnames; }
    bool IsFinished() const { return _isFinished; }
    AnimalController* CurrentAnimal() const { return _currentAnimal.Get(); }
    // Mat touches wait while a mat flies or a sound says no; those that came meanwhile, in order.
    bool MatsLocked() const { return _matWaitForClick; }
    std::size_t MatsWaiting() const { return _queuedMats.size(); }
    // The start view fitted to the screen's shape: the camera comes back here after each animal,
    // and goes there at once while it rests in it.
    void SetStartView(engine::Vec2 position, float size);
    engine::Vec2 StartPosition() const { return _cameraStartPos; }
    float StartSize() const { return _cameraStartSize; }

    // Raised once, when the last animal is done and the fanfare starts.
    engine::Event<> Finished;

    static constexpr const char* MENU_SCENE = "menu";

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool MoveCamera(engine::Vec2 newPosition, float size);
    // A mat touch that the mats can take now: a wrong one, or a right one that flies.
    void TakeMat(MatController& clicked, AnimalController& animal);
    // The mats take touches again, the first waiting one at once.
    void UnlockMats();
    void DropWaitingMats();
    void HideAnimals(AnimalController* current);
    void ShowAnimals();
    void DestroyMats();
    void GoHome();
    engine::Task<> LoadSceneProgress(std::shared_ptr<engine::SceneLoadOperation> op);
    // The voice source takes `clip` from its start; nothing when either is missing.
    void Say(const std::shared_ptr<engine::AudioClip>& clip);
    void StopVoice();
    void After(float seconds, std::function<void()> action);

    std::vector<std::string> _animalnames;
    State _state = State::showingUI;
    engine::Ref<engine::GameObject> _currentTip;
    engine::Ref<engine::GameObject> _currentSmallTip;
    std::string _stopTrigger = "animal_stop";
    engine::Ref<engine::Camera> _camera;
    engine::Vec2 _cameraStartPos;
    float _cameraStartSize = 5;
    bool _isFinished = false;
    bool _needToContinue = false;
    bool _showingFirstTip = false;
    std::int32_t _choosedMatsCnt = 0;
    const std::int32_t _matsCnt = 3;
    float _matsStayTime = 0;
    float _stayTime = 0;
    std::vector<engine::Ref<engine::GameObject>> _spawnedMats;
    bool _needToSayBear = true;
    engine::Ref<AnimalController> _currentAnimal;
    bool _matWaitForClick = false;
    std::int32_t _incorrectMatsClicked = 0;
    struct WaitingMat {
        engine::Ref<MatController> Mat;
        engine::Ref<AnimalController> Animal;
    };
    std::vector<WaitingMat> _queuedMats;
    std::mt19937 _random{std::random_device{}()};
    // Put back when the game goes, however it goes.
    float _timeScaleFound = 1;
};

// A plain pause and home menu for a game scene: it pauses game time only, and puts the time
// scale back as it found it when it goes.
class GameMenuController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> PauseCanvas;
    std::shared_ptr<engine::Sprite> PauseSprite, PlaySprite;
    engine::Ref<engine::GameObject> PauseButton;
    engine::Ref<engine::Button> Home;

    void PauseGame();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    float _timeScaleFound = 1;
};

// The picture of a pause button: its icon child's, else its own.
engine::Image* PauseButtonImage(engine::GameObject* button);
