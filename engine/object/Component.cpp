#include "engine/object/Component.h"

#include "engine/log/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectSystem.h"
#include "engine/task/Task.h"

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

void Component::Refresh() {
    if (_tornDown || !_owner) return;
    const bool activeObject = _owner->ActiveInHierarchy() && !_owner->IsDestroyed();
    if (!_awoken && activeObject) {
        _awoken = true;
        Awake();
        if (_tornDown) return;
    }
    const bool wanted = _awoken && _enabled && _owner->ActiveInHierarchy() && !_owner->IsDestroyed();
    if (wanted && !_live) {
        _live = true;
        OnEnable();
    } else if (!wanted && _live) {
        _live = false;
        StopTasks();
        OnDisable();
    }
}

void Component::StopTasks() {
    auto tasks = std::move(_tasks);
    _tasks.clear();
    for (auto& record : tasks) TaskHandle(record).Stop();
}

void Component::TearDown() {
    if (_tornDown) return;
    if (_live) {
        _live = false;
        StopTasks();
        OnDisable();
    }
    StopTasks();
    if (_awoken) OnDestroy();
    _tornDown = true;
    ObjectSystem::Unregister(this);
    EndLife();
}

TaskHandle Behaviour::StartTask(Task task) {
    if (_tornDown || !_enabled || !_owner->ActiveInHierarchy() || _owner->IsDestroyed()) {
        Log::Error("Task could not be started because the object '{}' is inactive", gameObject().Name());
        return TaskHandle();
    }
    return Tasks::Start(this, std::move(task));
}

}  // namespace engine
