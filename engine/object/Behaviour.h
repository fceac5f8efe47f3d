#pragma once
#include "engine/object/Component.h"
#include "engine/task/Task.h"

namespace engine {

// A component that can run tasks. Its tasks stop when it is disabled or destroyed.
class Behaviour : public Component {
public:
    // Starts `task` owned by this component; it runs at once up to its first wait. On an
    // inactive component the task is not started and the failure is logged.
    TaskHandle StartTask(Task task);
    void StopAllTasks() { StopTasks(); }
};

}  // namespace engine
