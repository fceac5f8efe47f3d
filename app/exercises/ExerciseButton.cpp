/*
 * Each press searches the loaded scenes afresh for a ChooseModeState and has its machine switch to
 * ExercisesState; a missing button, state or machine is logged and nothing switches.
 */
#include "app/exercises/ExerciseButton.h"

#include "app/exercises/ExercisesState.h"
#include "app/menu/MenuStates.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectSystem.h"
#include "engine/object/Scene.h"
#include "engine/ui/Controls.h"

void ExerciseButton::Awake() {
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("button is null");
        return;
    }
    button->OnClick.Add(*this, [] {
        ChooseModeState* parents = nullptr;
        for (engine::Scene* scene : engine::ObjectSystem::LoadedScenes()) {
            for (const auto& root : scene->Roots())
                if ((parents = root->GetComponentInChildren<ChooseModeState>(true))) break;
            // The inner break leaves only this scene's roots; without this one, a later scene's
            // search could overwrite the found state with null.
            if (parents) break;
        }
        if (!parents || !parents->Machine) {
            engine::Log::Error("ChooseModeState is null");
            return;
        }
        parents->Machine->SwitchState<ExercisesState>();
    });
}
