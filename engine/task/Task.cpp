#include "engine/task/Task.h"

#include <algorithm>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Failure.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Wake.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<TaskRecord>>& Running() {
    static std::vector<std::shared_ptr<TaskRecord>> running;
    return running;
}

bool WaitIsOver(const Wait& w) {
    if (w.Kind == WaitKind::None) return true;
    if (Time::FrameCount() <= w.SuspendFrame) return false;
    switch (w.Kind) {
        case WaitKind::Frame: return true;
        case WaitKind::GameTime: return Time::GameTime() >= w.Deadline;
        case WaitKind::RealTime: return Time::RealTime() >= w.Deadline;
        case WaitKind::Signal: return w.Over();
        case WaitKind::None: break;
    }
    return true;
}

}  // namespace

TaskRecord::~TaskRecord() { DestroyFrames(); }

void TaskRecord::DestroyFrames() {
    // Destroying the root frame destroys the tasks it awaits too: they are locals of its frame.
    if (Root) Root.destroy();
    Root = {};
    Leaf = {};
    Waiting = {};
}

void detail::Park(TaskRecord* record, std::coroutine_handle<> where, Wait wait) {
    wait.SuspendFrame = Time::FrameCount();
    record->Waiting = std::move(wait);
    record->Leaf = where;
}

void TaskRecord::Stop() { detail::StopRecord(*this); }

void detail::StopRecord(TaskRecord& record) {
    if (record.Done) return;
    record.Cancelled = true;
    if (!record.Running) {
        record.DestroyFrames();
        record.Done = true;
    }
}

WaitAwaiter NextFrame() { return {Wait{WaitKind::Frame, 0, 0, {}}}; }
WaitAwaiter Seconds(double seconds) { return {Wait{WaitKind::GameTime, Time::GameTime() + seconds, 0, {}}}; }
WaitAwaiter RealSeconds(double seconds) { return {Wait{WaitKind::RealTime, Time::RealTime() + seconds, 0, {}}}; }

void Tasks::Launch(Component* owner, const std::shared_ptr<TaskRecord>& record, std::coroutine_handle<> root) {
    record->Root = root;
    record->Leaf = root;
    record->Owner = owner;
    if (owner) {
        record->OwnerToken = owner->Token();
        owner->Own(record);
    }
    Running().push_back(record);
    // Like any call, a started task runs at once up to its first wait.
    Resume(record, root);
}

void Tasks::Resume(const std::shared_ptr<TaskRecord>& record, std::coroutine_handle<> where) {
    record->Waiting = {};
    record->Running = true;
    where.resume();
    record->Running = false;
    if (record->Cancelled) {
        record->DestroyFrames();
        record->Done = true;
        record->Error = nullptr;
    }
    if (!record->Done) return;
    // Its value has moved to the record; what the frame still holds (the arguments) goes now.
    record->DestroyFrames();
    if (record->Error && !record->Awaited) {
        const Component* owner = record->OwnerToken.expired() ? nullptr : record->Owner;
        ReportFailure(owner, "A task", record->Error);
    }
    // Another task may be waiting for this one: let the next frame come at once.
    Wake::Loop();
}

void Tasks::Step() {
    auto snapshot = Running();
    for (auto& record : snapshot) {
        if (record->Done || record->Cancelled || !record->Leaf) continue;
        if (!WaitIsOver(record->Waiting)) continue;
        Resume(record, record->Leaf);
    }
    std::erase_if(Running(), [](const auto& r) { return r->Done; });
}

double Tasks::SecondsToNextWake() {
    double soonest = 1e9;
    for (const auto& r : Running()) {
        if (r->Done || !r->Leaf) continue;
        const Wait& w = r->Waiting;
        switch (w.Kind) {
            case WaitKind::None:
            case WaitKind::Frame: return 0;
            case WaitKind::RealTime: soonest = std::min(soonest, w.Deadline - Time::RealTime()); break;
            case WaitKind::GameTime:
                // Frozen while the game is paused: only a change of the time scale (which comes
                // with a frame) moves it.
                if (Time::TimeScale() > 0) soonest = std::min(soonest, (w.Deadline - Time::GameTime()) / Time::TimeScale());
                break;
            case WaitKind::Signal: {
                const double at = w.NextLook ? w.NextLook() : w.WakeAt;
                if (at >= 0) soonest = std::min(soonest, at - Time::RealTime());
                break;
            }
        }
    }
    return std::max(0.0, soonest);
}

std::size_t Tasks::RunningCount() {
    return std::count_if(Running().begin(), Running().end(), [](const auto& r) { return !r->Done; });
}

void Tasks::Reset() {
    auto all = std::move(Running());
    Running().clear();
    for (auto& r : all) {
        r->DestroyFrames();
        r->Done = true;
    }
}

namespace {

// The frame loop resumes the tasks through this, after the updates; registered as the program
// starts, like the object system's stages.
struct TasksStage final : FrameStage {
    void Run() override { Tasks::Step(); }
    double SecondsToNextWake() const override { return Tasks::SecondsToNextWake(); }
    void Reset() override { Tasks::Reset(); }
};

TasksStage TASKS;
[[maybe_unused]] const bool STAGE_REGISTERED = (Runtime::SetStage(FrameStep::Tasks, &TASKS), true);

}  // namespace
}  // namespace engine
