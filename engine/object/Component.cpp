/*
 * Moves a component through its life by comparing its flags with its object's state and calling
 * the hooks that close the gap. SetEnabled leads to Refresh, at once or through ObjectSystem's
 * queue while building; TearDown runs the closing hooks and sets _tornDown, after which Refresh
 * does nothing. Hooks can call back in here, so _awoken and _live change before their hook runs.
 */
#include "engine/object/Component.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/object/Failure.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectSystem.h"

namespace engine {

Component::~Component() { StopTasks(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (ObjectSystem::Building())
        ObjectSystem::QueueRefresh(this);
    else
        Refresh();
}

void Component::Destroy(Component& component) {
    if (component._destroyMarked || component._tornDown) return;
    ObjectSystem::MarkForDestroy(&component);
}

template <class F>
void Component::Hook(const char* name, F&& call) {
    Guarded(this, name, std::forward<F>(call));
}

void Component::Refresh() {
    if (_tornDown || !_owner) return;
    const bool activeObject = _owner->ActiveInHierarchy() && !_owner->IsDestroyed();
    // A task belongs to its component's place in the scene: it goes on while the component
    // alone is disabled, and stops when the object is deactivated.
    if (!activeObject) StopTasks();
    if (!_awoken && activeObject) {
        _awoken = true;
        Hook("Awake", [this] { Awake(); });
        if (_tornDown) return;
    }
    // Asks the object again instead of using activeObject, since Awake may have deactivated or
    // destroyed it.
    const bool wanted = _awoken && _enabled && _owner->ActiveInHierarchy() && !_owner->IsDestroyed();
    if (wanted && !_live) {
        _live = true;
        Hook("OnEnable", [this] { OnEnable(); });
    } else if (!wanted && _live) {
        _live = false;
        Hook("OnDisable", [this] { OnDisable(); });
    }
}

void Component::Own(std::shared_ptr<OwnedWork> work) {
    std::erase_if(_tasks, [](const auto& w) { return w->Ended(); });
    _tasks.push_back(std::move(work));
}

void Component::StopTasks() {
    if (_tasks.empty()) return;
    // Empties the member first, so the loop runs over a list that nothing else can change.
    auto tasks = std::move(_tasks);
    _tasks.clear();
    for (auto& work : tasks) work->Stop();
}

void Component::TearDown() {
    if (_tornDown) return;
    StopTasks();
    if (_live) {
        _live = false;
        Hook("OnDisable", [this] { OnDisable(); });
    }
    // Catches work that OnDisable started.
    StopTasks();
    // A component that was never active gets no OnDestroy, matching the Awake it never had.
    if (_awoken) Hook("OnDestroy", [this] { OnDestroy(); });
    _tornDown = true;
    ObjectSystem::Unregister(this);
    EndLife();
}

std::string Component::ClassName() const { return ClassNameOf(typeid(*this)); }

std::string ClassNameOf(const std::type_info& type) {
    const std::string name = TypeNameOf(type);
    // Drop namespaces and enclosing classes, but not those inside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // "engine::Box<a::B>" gives "Box<a::B>": the second "::" is at depth 1.
        if (depth == 0 && name.compare(i, 2, "::") == 0) start = i + 2;
    }
    return name.substr(start);
}

std::string Component::Describe() const {
    return _owner ? ClassName() + " on " + _owner->Path() : ClassName();
}

}  // namespace engine
