#include "app/exercises/ExercisesState.h"

#include "engine/log/Log.h"

void ExercisesState::Awake() {
    for (auto* button : {Home.Get(), Back.Get()})
        if (button)
            button->OnClick.Add(*this, [] {
                if (auto* controller = StateMachineController::Instance.Get())
                    controller->Switch2Main();
                else
                    engine::Log::Error("StateMachineController is null");
            });
}

void ExercisesState::OnEnter() {
    if (White) White->SetActive(true);
    if (Screen) Screen->SetActive(true);
}

void ExercisesState::OnExit() {
    if (White) White->SetActive(false);
    if (Screen) Screen->SetActive(false);
}
