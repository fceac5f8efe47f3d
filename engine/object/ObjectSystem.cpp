/*
 * Holds the state shared by all objects: the update list, the refreshes put off during a build,
 * the destruction queues and the two scenes. In a frame, the updates stage runs Start and Update
 * over a snapshot, and the destroys stage later frees what was marked. Hooks may add, mark or
 * remove objects while these loops run, so the loops work on copies or moved-out batches and check
 * life tokens or Refs before touching an entry. Removal from the update list only nulls a slot;
 * Compact closes the gaps between passes.
 */
#include "engine/object/ObjectSystem.h"

#include <memory>

#include "engine/object/Failure.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct State {
    std::vector<Component*> components;  // creation order; null where one was removed
    std::size_t holes = 0;
    int building = 0;
    std::vector<std::pair<Component*, std::weak_ptr<LifeToken>>> pendingRefresh;
    std::vector<Ref<GameObject>> marked;
    std::vector<Ref<Component>> markedComponents;
    // Objects to destroy once the game time reaches the deadline.
    std::vector<std::pair<Ref<GameObject>, double>> later;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
};

// Built on first use, so it is ready even when another file's static initialisation asks for it.
State& S() {
    static State state;
    return state;
}

}  // namespace

void ObjectSystem::Compact() {
    auto& s = S();
    if (s.holes == 0) return;
    std::size_t out = 0;
    for (auto* c : s.components) {
        if (!c) continue;
        // Each component knows its index, which lets Unregister clear it without a search, so a
        // move has to update it. With A, null, B, the component B goes from slot 2 to 1. Writing
        // in place works because out never passes the read position.
        c->_slot = out;
        s.components[out++] = c;
    }
    s.components.resize(out);
    s.holes = 0;
}

namespace {

GameObject* FindIn(GameObject& object, std::string_view name) {
    // Rejects the whole subtree: below an inactive or marked object nothing is searched.
    if (object.IsDestroyed() || !object.ActiveSelf()) return nullptr;
    if (object.Name() == name) return &object;
    for (auto& child : object.Children())
        if (auto* found = FindIn(*child, name)) return found;
    return nullptr;
}

}  // namespace

void ObjectSystem::BeginBuild() { ++S().building; }

void ObjectSystem::EndBuild() {
    auto& s = S();
    // Builds may nest: after two BeginBuild calls the first EndBuild leaves 1 and returns, and the
    // second flushes the queue.
    if (--s.building > 0) return;
    s.building = 0;
    // The counter is already 0 here, so components attached by these hooks refresh at once instead
    // of growing the list being walked.
    auto pending = std::move(s.pendingRefresh);
    s.pendingRefresh.clear();
    for (auto& [component, token] : pending)
        if (!token.expired()) component->Refresh();
}

bool ObjectSystem::Building() { return S().building > 0; }

void ObjectSystem::Register(Component* component) {
    auto& s = S();
    component->_slot = s.components.size();
    s.components.push_back(component);
}

void ObjectSystem::Unregister(Component* component) {
    auto& s = S();
    // The slot must still hold this very component; otherwise a repeated call could clear another
    // one's entry or count a hole twice.
    if (component->_slot < s.components.size() && s.components[component->_slot] == component) {
        s.components[component->_slot] = nullptr;
        ++s.holes;
    }
}

void ObjectSystem::QueueRefresh(Component* component) {
    S().pendingRefresh.emplace_back(component, component->Token());
}

void ObjectSystem::RunStartsAndUpdates() {
    auto& s = S();
    // Closes the gaps first, because the loop below reads c->_live without a null check.
    Compact();
    // Components added during this step wait for the next frame. Nothing is freed during the
    // step (destruction waits for the end of the frame), so the snapshot stays valid.
    std::vector<std::pair<Component*, std::weak_ptr<LifeToken>>> snapshot;
    snapshot.reserve(s.components.size());
    for (auto* c : s.components)
        if (c->_live) snapshot.emplace_back(c, c->Token());
    for (auto& [component, token] : snapshot) {
        Component* c = component;
        if (token.expired() || !c->_live || c->_started) continue;
        // Set before the call, so a Start that throws is not tried again; the component still gets
        // its updates.
        c->_started = true;
        Guarded(c, "Start", [c] { c->Start(); });
    }
    // A second loop, so that every Start of the snapshot comes before the first Update. A
    // component switched on by another's Start after its own turn has passed is not started yet
    // and waits for the next frame.
    for (auto& [component, token] : snapshot) {
        Component* c = component;
        if (token.expired() || !c->_live || !c->_started) continue;
        Guarded(c, "Update", [c] { c->Update(); });
    }
}

void ObjectSystem::MarkForDestroy(GameObject* object) {
    object->_destroyMarked = true;
    S().marked.emplace_back(object);
}

void ObjectSystem::MarkForDestroy(Component* component) {
    component->_destroyMarked = true;
    S().markedComponents.emplace_back(component);
}

void ObjectSystem::DestroyLater(GameObject* object, float delaySeconds) {
    // The deadline is absolute: at game time 10 a delay of 2.5 gives 12.5. The Ref lets the object
    // go earlier by other means.
    S().later.emplace_back(object, Time::GameTime() + delaySeconds);
}

void ObjectSystem::DestroyMarked() {
    auto& s = S();
    // Handled first, so objects that are due join the marked list and are freed in this same call.
    if (!s.later.empty()) {
        const double now = Time::GameTime();
        auto later = std::move(s.later);
        s.later.clear();
        for (auto& [ref, deadline] : later) {
            if (!ref) continue;
            // The small margin absorbs rounding in summed frame times, which could otherwise cost
            // one more frame.
            if (now + 1e-9 >= deadline)
                GameObject::Destroy(*ref);
            else
                s.later.emplace_back(ref, deadline);
        }
    }
    // OnDestroy hooks may mark more components. They land in the emptied list and the outer loop
    // picks them up, while the batch being walked stays unchanged.
    while (!s.markedComponents.empty()) {
        auto marked = std::move(s.markedComponents);
        s.markedComponents.clear();
        for (auto& ref : marked) {
            Component* component = ref.Get();
            if (!component) continue;
            // Taken before the erase, which frees the component.
            GameObject& owner = component->gameObject();
            component->TearDown();
            std::erase_if(owner._components, [component](const auto& c) { return c.get() == component; });
            ++owner._componentsVersion;
        }
    }
    while (!s.marked.empty()) {
        auto marked = std::move(s.marked);
        s.marked.clear();
        for (auto& ref : marked) {
            GameObject* object = ref.Get();
            // Already gone, for example because its parent was freed earlier in the batch.
            if (!object) continue;
            // Run the hooks while the object is still in its tree, then drop it.
            object->TearDownTree();
            auto owned = object->DetachSelf();
            owned.reset();
        }
    }
    Compact();
}

Scene& ObjectSystem::ActiveScene() { return *S().active; }
Scene& ObjectSystem::PersistentScene() { return *S().persistent; }

void ObjectSystem::SetActiveScene(std::unique_ptr<Scene> scene) {
    // The new scene is in place before the old one dies, so objects its hooks create as roots go
    // to the new scene.
    auto old = std::move(S().active);
    S().active = std::move(scene);
    old.reset();
    Compact();
}

std::vector<Scene*> ObjectSystem::LoadedScenes() { return {S().active.get(), S().persistent.get()}; }

// With a slash, inactive objects are found too, unlike with a single name. "A/B/C" splits into
// root "A" and the rest "B/C".
GameObject* ObjectSystem::FindByPath(std::string_view path) {
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) return FindActiveByName(path);
    const auto rootName = path.substr(0, slash);
    const auto rest = path.substr(slash + 1);
    // Several roots may share a name; take the first whose descendants match.
    for (Scene* scene : LoadedScenes())
        for (auto& root : scene->Roots())
            if (root->Name() == rootName && !root->IsDestroyed())
                if (auto* found = root->Find(rest)) return found;
    return nullptr;
}

GameObject* ObjectSystem::FindActiveByName(std::string_view name) {
    for (Scene* scene : LoadedScenes())
        for (auto& root : scene->Roots())
            if (auto* found = FindIn(*root, name); found && found->ActiveInHierarchy()) return found;
    return nullptr;
}

void ObjectSystem::Reset() {
    auto& s = S();
    s.marked.clear();
    s.markedComponents.clear();
    s.later.clear();
    s.pendingRefresh.clear();
    s.building = 0;
    // The active scene goes before the persistent one, so its hooks can still reach the long-lived
    // objects.
    s.active = std::make_unique<Scene>("");
    s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    Compact();
}

namespace {

// The frame loop runs the objects' part of a frame through these. They register as the program
// starts: this file is in every program that has objects, and a program without any has
// nothing for them to do.
struct UpdatesStage final : FrameStage {
    void Run() override { ObjectSystem::RunStartsAndUpdates(); }
    // Clears the queues of both stages, which is why the destroys stage has no Reset of its own.
    void Reset() override { ObjectSystem::Reset(); }
};
struct DestroysStage final : FrameStage {
    void Run() override { ObjectSystem::DestroyMarked(); }
};

UpdatesStage UPDATES;
DestroysStage DESTROYS;
// The comma expression exists for its calls, made during static initialisation; the stages are
// static too, so the stored pointers stay valid.
[[maybe_unused]] const bool STAGES_REGISTERED =
    (Runtime::SetStage(FrameStep::Updates, &UPDATES), Runtime::SetStage(FrameStep::Destroys, &DESTROYS), true);

}  // namespace
}  // namespace engine
