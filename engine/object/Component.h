#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class GameObject;
struct TaskRecord;
class ObjectSystem;

// A piece of behaviour or data attached to a scene object. The engine calls the hooks in this
// order: Awake (when the object first becomes active), OnEnable, Start (once, before the first
// Update), Update (each frame), OnDisable, OnDestroy. Overrides never need to call the base.
class Component : public Lifetime {
public:
    virtual ~Component();

    GameObject& gameObject() const { return *_owner; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable: the object is active and the component enabled.
    bool IsActiveAndEnabled() const { return _live; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class ObjectSystem;
    friend class Behaviour;
    friend class Tasks;

    // Brings the hooks in line with the object's state: Awake once, then OnEnable/OnDisable.
    void Refresh();
    void StopTasks();
    void TearDown();

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;
    bool _started = false;
    bool _tornDown = false;
    std::size_t _slot = 0;  // place in the update list
    std::vector<std::shared_ptr<TaskRecord>> _tasks;
};

}  // namespace engine
