/*
 * Tells whether a behaviour may run tasks, and answers a refused start with a handle whose task
 * has already failed.
 */
#include "engine/task/Behaviour.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace engine {

TaskHandle<> Behaviour::Refuse() {
    Log::Error("Task could not be started because the object '{}' is inactive", gameObject().Name());
    // The failure is stored in a finished record, not thrown here.
    auto record = std::make_shared<TaskRecord>();
    record->Done = true;
    record->Error = std::make_exception_ptr(std::runtime_error("the object '" + gameObject().Name() + "' is inactive"));
    return TaskHandle<>(record);
}

bool Behaviour::CanRunTasks() const {
    // The behaviour's own check comes first, so gameObject() is not called once it is destroyed.
    return !IsDestroyed() && gameObject().ActiveInHierarchy() && !gameObject().IsDestroyed();
}

}  // namespace engine
