#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;

enum class WaitKind { None, Frame, GameTime, RealTime, Predicate };

struct Wait {
    WaitKind Kind = WaitKind::None;
    double Deadline = 0;
    std::uint64_t SuspendFrame = 0;
    std::function<bool()> Predicate;
};

// A running task: the coroutine it started with, where it is suspended and what it waits for.
struct TaskRecord {
    std::coroutine_handle<> Root;
    std::coroutine_handle<> Leaf;
    Wait Waiting;
    Component* Owner = nullptr;
    bool Done = false;
    bool Cancelled = false;
    bool Running = false;
    std::exception_ptr Error;

    TaskRecord() = default;
    TaskRecord(const TaskRecord&) = delete;
    TaskRecord& operator=(const TaskRecord&) = delete;
    ~TaskRecord();
    void DestroyFrames();
};

// A resumable routine. Nothing runs until it is started on a component (Behaviour::StartTask)
// or awaited by another task, which then waits for it to end.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        TaskRecord* Record = nullptr;
        std::coroutine_handle<> Continuation;
        std::exception_ptr Error;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : _h(std::exchange(other._h, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (_h) _h.destroy();
            _h = std::exchange(other._h, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    ~Task() {
        if (_h) _h.destroy();
    }

    bool Valid() const { return static_cast<bool>(_h); }

    // Awaiting a task runs it inside the awaiting one; its failure is rethrown there.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        _h.promise().Record = parent.promise().Record;
        _h.promise().Continuation = parent;
        return _h;
    }
    void await_resume() const {
        if (_h && _h.promise().Error) std::rethrow_exception(_h.promise().Error);
    }

    Handle Release() { return std::exchange(_h, {}); }

private:
    explicit Task(Handle h) : _h(h) {}
    Handle _h;
};

// Suspends the awaiting task until its record's wait is over.
struct WaitAwaiter {
    Wait What;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
WaitAwaiter NextFrame();
// Resumes once `seconds` of game time have passed; frozen while the time scale is 0.
WaitAwaiter Seconds(double seconds);
// Resumes once `seconds` of real time have passed, whatever the time scale.
WaitAwaiter RealSeconds(double seconds);
// Checks `predicate` once a frame from the next frame on and resumes when it holds.
WaitAwaiter Until(std::function<bool()> predicate);

// A started task, seen from outside: whether it has ended, and awaitable by another task.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskRecord> record) : _record(std::move(record)) {}
    bool IsDone() const { return !_record || _record->Done; }
    // Ends the task at its next suspension point (at once when it is not running).
    void Stop();

    struct Awaiter {
        std::shared_ptr<TaskRecord> Record;
        bool await_ready() const noexcept { return !Record || Record->Done; }
        void await_suspend(Task::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {_record}; }

private:
    std::shared_ptr<TaskRecord> _record;
};

// The scheduler of all running tasks; stepped once a frame by the frame loop.
class Tasks {
public:
    static TaskHandle Start(Component* owner, Task task);
    static void Step();
    static std::size_t RunningCount();
    // Stops every task, whoever owns it.
    static void Reset();

private:
    static void Resume(const std::shared_ptr<TaskRecord>& record, std::coroutine_handle<> where);
};

}  // namespace engine
