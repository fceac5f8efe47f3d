#pragma once
#include "engine/object/Component.h"
#include "engine/task/Task.h"

namespace engine {

// A component that can run tasks. Its tasks stop when it is destroyed or its object is
// deactivated; disabling the component alone leaves them running.
class Behaviour : public Component {
public:
    // Starts `task` owned by this component; it runs at once up to its first wait. On an
    // inactive object the task is not started and the failure is logged.
    template <class T>
    TaskHandle<T> StartTask(Task<T> task) {
        if (!CanRunTasks()) return TaskHandle<T>(Refuse().Record());
        return Tasks::Start(this, std::move(task));
    }
    // Whether a task started now would run: the object is active and nothing is destroyed.
    bool CanRunTasks() const;
    void StopAllTasks() { StopTasks(); }

private:
    TaskHandle<> Refuse();
};

}  // namespace engine
