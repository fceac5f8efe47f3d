#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class GameObject;

// The name of a class without namespaces or enclosing classes ("MainState"), for logs.
std::string ClassNameOf(const std::type_info& type);
class ObjectSystem;

// Work that runs on behalf of a component and stops with its place in the scene: a task
// (engine/task) hands itself to its owner as this, so a component stops its tasks without
// knowing what a task is.
class OwnedWork {
public:
    virtual ~OwnedWork() = default;
    virtual bool Ended() const = 0;
    // Ends the work at its next chance; it must not call back into the component.
    virtual void Stop() = 0;
};

// A piece of behaviour or data attached to a scene object. The engine calls the hooks in this
// order: Awake (when the object first becomes active), OnEnable, Start (once, before the first
// Update), Update (each frame), OnDisable, OnDestroy. Overrides never need to call the base. A
// failure that escapes a hook is logged with the class and the object's path, and the app goes on.
class Component : public Lifetime {
public:
    virtual ~Component();

    GameObject& gameObject() const { return *_owner; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable: the object is active and the component enabled.
    bool IsActiveAndEnabled() const { return _live; }
    // Removes this component from its object at the end of the frame (OnDisable, OnDestroy).
    static void Destroy(Component& component);
    bool IsDestroyed() const { return _destroyMarked || _tornDown; }

    // The class's own name without namespaces or enclosing classes ("MainState"), for logs.
    std::string ClassName() const;
    // "MainState on Menu/States", for the log line of a failure.
    std::string Describe() const override;

    // Ties `work` to this component until it ends: it is stopped when the object is deactivated
    // or the component destroyed (not when the component alone is disabled).
    void Own(std::shared_ptr<OwnedWork> work);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Stops everything this component owns.
    void StopTasks();

private:
    friend class GameObject;
    friend class ObjectSystem;

    // Brings the hooks in line with the object's state: Awake once, then OnEnable/OnDisable;
    // tasks stop when the object goes inactive (not when the component alone is disabled).
    void Refresh();
    // Runs a hook; a failure that escapes it is logged with this component and the frame goes on.
    template <class F>
    void Hook(const char* name, F&& call);
    void TearDown();

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;
    bool _started = false;
    bool _tornDown = false;
    bool _destroyMarked = false;
    std::size_t _slot = 0;  // place in the update list
    std::vector<std::shared_ptr<OwnedWork>> _tasks;
};

}  // namespace engine
