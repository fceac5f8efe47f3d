#include "app/menu/DetailScreens.h"

#include "app/menu/StateMachine.h"
#include "engine/log/Log.h"

// The detail screens as far as the menu's cards reach them: each keeps the record it is given
// and opens its state. What each screen shows of the record is filled in with the screens.

using engine::Log;

namespace {

StateMachineController* Controller() {
    if (!StateMachineController::Instance) Log::Error("StateMachineController is null");
    return StateMachineController::Instance.Get();
}

}  // namespace

void MatScreenController::Awake() {
    if (!Instance) Instance = this;
}

void MatScreenController::UpdateInfo(const Kerrow::Mat* mat) {
    if (!mat) {
        Log::Error("mat is null");
        return;
    }
    Current = *mat;
    if (auto* c = Controller()) c->Switch2BigMat();
}

void MatScreenController::PlayAudio() {}

void LifehackScreenController::Awake() {
    if (!Instance) Instance = this;
}

void LifehackScreenController::Update() {}

void LifehackScreenController::UpdateInfo(const Kerrow::Lifehack* lifehack) {
    if (!lifehack) {
        Log::Error("Lifehack is null");
        return;
    }
    Current = *lifehack;
    if (auto* c = Controller()) c->Switch2BigLh();
}

void LifehackScreenController::StopVideo() {}
void LifehackScreenController::PlayPauseVideo() {}
void LifehackScreenController::PlayVideo() {}
void LifehackScreenController::PauseVideo() {}
void LifehackScreenController::StartDragging() {}
void LifehackScreenController::StopDragging() {}
void LifehackScreenController::ClearOutRenderTexture(const std::shared_ptr<engine::RenderTexture>&) {}

void ExerciseScreenController::Awake() {
    if (!Instance) Instance = this;
}

void ExerciseScreenController::UpdateInfo(const Kerrow::Exercise* exercise) {
    if (!exercise) {
        Log::Error("Exercise is null");
        return;
    }
    Current = *exercise;
    if (auto* c = Controller()) c->Switch2BigEx();
}

void ExerciseScreenController::MakeSlider(const Kerrow::Exercise&) {}
void ExerciseScreenController::Next() {}
void ExerciseScreenController::Prev() {}
