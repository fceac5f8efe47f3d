/*
 * Maps scene names to build functions and switches between scenes at one fixed point of the frame.
 * Load and LoadAsync only record a request; ApplyPending, run by the frame stage, carries it out,
 * so no scene is replaced by them in the middle of an update. An async load first hands its
 * preload jobs to the workers, and a later ApplyPending opens the scene once all have finished.
 * Only the finished counter is shared between the jobs and this code.
 */
#include "engine/object/SceneManager.h"

#include <atomic>
#include <map>
#include <optional>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectSystem.h"
#include "engine/object/Scene.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Workers.h"

namespace engine {
namespace {

struct AsyncLoad {
    std::shared_ptr<SceneLoadOperation> op;
    bool started = false;
    std::size_t total = 0;
    // Shared with the jobs, so they can still count after the load was superseded or reset,
    // without touching the counter of a newer load.
    std::shared_ptr<std::atomic<std::size_t>> finished = std::make_shared<std::atomic<std::size_t>>(0);
};

struct State {
    std::map<std::string, SceneDefinition> definitions;
    std::optional<std::string> pending;
    std::optional<AsyncLoad> async;
    std::uint64_t opened = 0;
};

State& S() {
    static State state;
    return state;
}

void Switch(const std::string& name) {
    auto it = S().definitions.find(name);
    if (it == S().definitions.end()) {
        Log::Error("Scene '{}' is not registered", name);
        return;
    }
    auto scene = std::make_unique<Scene>(name);
    Scene& ref = *scene;
    // Destroys the previous scene before the new one is built, so both never hold their objects at
    // the same time.
    ObjectSystem::SetActiveScene(std::move(scene));
    ++S().opened;
    ObjectSystem::BeginBuild();
    try {
        if (it->second.Build) it->second.Build(ref);
    } catch (const std::exception& e) {
        Log::Error("Scene '{}' failed to build: {}", name, e.what());
    }
    ObjectSystem::EndBuild();
    Log::Info("Scene '{}' opened", name);
}

}  // namespace

void SceneManager::Register(const std::string& name, SceneDefinition definition) {
    S().definitions[name] = std::move(definition);
}

void SceneManager::Register(const std::string& name, std::function<void(Scene&)> build) {
    Register(name, SceneDefinition{std::move(build), {}});
}

bool SceneManager::Has(const std::string& name) { return S().definitions.contains(name); }

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> names;
    for (auto& [name, _] : S().definitions) names.push_back(name);
    return names;
}

void SceneManager::Load(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene '{}' is not registered", name);
        return;
    }
    // Holds one name: a later Load before the switch replaces an earlier one.
    S().pending = name;
}

// Never returns null. IsDone alone does not mean the scene opened: it is also set for an unknown
// name and for a load replaced by a newer one.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->SceneName = name;
    if (!Has(name)) {
        Log::Error("Scene '{}' is not registered", name);
        op->IsDone = true;
        return op;
    }
    if (S().async) S().async->op->IsDone = true;  // superseded
    S().async = AsyncLoad{op};
    return op;
}

void SceneManager::LoadImmediately(const std::string& name) {
    S().pending.reset();
    Switch(name);
}

bool SceneManager::Busy() { return S().pending.has_value() || S().async.has_value(); }

// The reference points into the active scene; copy the name to keep it beyond a switch.
const std::string& SceneManager::ActiveName() { return ObjectSystem::ActiveScene().Name(); }
std::uint64_t SceneManager::Opened() { return S().opened; }

void SceneManager::ApplyPending() {
    auto& s = S();
    if (s.async) {
        auto& load = *s.async;
        if (!load.started) {
            load.started = true;
            auto& def = s.definitions[load.op->SceneName];
            std::vector<std::function<void()>> jobs;
            if (def.Preload) jobs = def.Preload();
            load.total = jobs.size();
            for (auto& job : jobs) {
                auto finished = load.finished;
                Workers::Run([job = std::move(job), finished] {
                    try {
                        job();
                    } catch (...) {
                        // A failed preload only means the scene loads that part itself.
                    }
                    // Counts failed jobs too; otherwise the total would never be reached and the
                    // scene would never open.
                    ++*finished;
                });
            }
            // Preloading fills the first 0.9 of the progress and opening the scene the rest. Even
            // without jobs the switch waits for the next call.
            load.op->Progress = load.total ? 0.0f : 0.9f;
        } else if (load.finished->load() >= load.total) {
            // Keep op alive on its own, since the reset ends load. Resetting before Switch also
            // preserves a LoadAsync made by the scene's build.
            auto op = load.op;
            s.async.reset();
            // A plain Load requested meanwhile wins: this operation ends without opening its
            // scene.
            if (!s.pending) {
                Switch(op->SceneName);
                op->Progress = 1.0f;
                op->IsDone = true;
                return;
            }
            op->IsDone = true;
        } else {
            // With 1 of 4 jobs finished this gives 0.225. The total cannot be 0 here, as that case
            // took the branch above.
            load.op->Progress = 0.9f * static_cast<float>(load.finished->load()) / static_cast<float>(load.total);
        }
    }
    if (s.pending) {
        // Copied and cleared before Switch, so a Load made during the build is kept for the next
        // call.
        auto name = *s.pending;
        s.pending.reset();
        Switch(name);
    }
}

// Drops the requests but keeps the registered definitions, so scenes can be loaded again
// afterwards.
void SceneManager::Reset() {
    S().pending.reset();
    S().async.reset();
}

namespace {

// The frame loop applies a requested switch through this, after the destroys; registered as
// the program starts, like the object system's stages.
struct SceneSwitchStage final : FrameStage {
    void Run() override { SceneManager::ApplyPending(); }
    bool Busy() const override { return SceneManager::Busy(); }
    void Reset() override { SceneManager::Reset(); }
};

SceneSwitchStage SCENE_SWITCH;
[[maybe_unused]] const bool STAGE_REGISTERED = (Runtime::SetStage(FrameStep::SceneSwitch, &SCENE_SWITCH), true);

}  // namespace
}  // namespace engine
