#include "engine/task/Task.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/object/Component.h"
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
        case WaitKind::Predicate: return w.Predicate();
        case WaitKind::None: break;
    }
    return true;
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

TaskRecord::~TaskRecord() { DestroyFrames(); }

void TaskRecord::DestroyFrames() {
    // Destroying the root frame destroys the tasks it awaits too: they are locals of its frame.
    if (Root) Root.destroy();
    Root = {};
    Leaf = {};
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.Continuation) return p.Continuation;
    if (p.Record) {
        p.Record->Done = true;
        p.Record->Error = p.Error;
    }
    return std::noop_coroutine();
}

void WaitAwaiter::await_suspend(Task::Handle h) {
    TaskRecord* record = h.promise().Record;
    What.SuspendFrame = Time::FrameCount();
    record->Waiting = std::move(What);
    record->Leaf = h;
}

WaitAwaiter NextFrame() { return {Wait{WaitKind::Frame, 0, 0, {}}}; }
WaitAwaiter Seconds(double seconds) { return {Wait{WaitKind::GameTime, Time::GameTime() + seconds, 0, {}}}; }
WaitAwaiter RealSeconds(double seconds) { return {Wait{WaitKind::RealTime, Time::RealTime() + seconds, 0, {}}}; }
WaitAwaiter Until(std::function<bool()> predicate) {
    return {Wait{WaitKind::Predicate, 0, 0, std::move(predicate)}};
}

void TaskHandle::Stop() {
    if (!_record || _record->Done) return;
    _record->Cancelled = true;
    if (!_record->Running) {
        _record->DestroyFrames();
        _record->Done = true;
    }
}

void TaskHandle::Awaiter::await_suspend(Task::Handle h) {
    auto record = Record;
    WaitAwaiter{Wait{WaitKind::Predicate, 0, 0, [record] { return record->Done; }}}.await_suspend(h);
}

TaskHandle Tasks::Start(Component* owner, Task task) {
    auto record = std::make_shared<TaskRecord>();
    if (!task.Valid()) {
        record->Done = true;
        return TaskHandle(record);
    }
    auto handle = task.Release();
    handle.promise().Record = record.get();
    record->Root = handle;
    record->Leaf = handle;
    record->Owner = owner;
    if (owner) {
        std::erase_if(owner->_tasks, [](const auto& r) { return r->Done; });
        owner->_tasks.push_back(record);
    }
    Running().push_back(record);
    // Like any call, a started task runs at once up to its first wait.
    Resume(record, handle);
    return TaskHandle(record);
}

void Tasks::Resume(const std::shared_ptr<TaskRecord>& record, std::coroutine_handle<> where) {
    record->Waiting = {};
    record->Running = true;
    where.resume();
    record->Running = false;
    if (record->Cancelled) {
        record->DestroyFrames();
        record->Done = true;
    }
    if (record->Done && record->Error) {
        Log::Error("Task failed: {}", Describe(record->Error));
        record->Error = nullptr;
    }
    // Another task may be waiting for this one: let the next frame come at once.
    if (record->Done) Http::Wake();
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

}  // namespace engine
