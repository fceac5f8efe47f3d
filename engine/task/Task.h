#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

// What a parked task waits for. Only a wait for the next frame keeps frames coming: the loop
// sleeps while a task waits on anything else, so every wait names what ends it.
enum class WaitKind {
    None,
    Frame,
    GameTime,
    RealTime,
    // Over when Over() holds, looked at in every frame that comes. What it waits for wakes the
    // loop itself when it happens (a request, a worker job, an event, another task ending), so
    // the loop sleeps meanwhile. WakeAt, when set, is a real time by which it wants a look
    // anyway; NextLook gives one that moves while it waits (a sound's end, which a pause
    // puts off), asked each time the loop goes to sleep.
    Signal,
};

struct Wait {
    WaitKind Kind = WaitKind::None;
    double Deadline = 0;
    std::uint64_t SuspendFrame = 0;
    std::function<bool()> Over;
    double WakeAt = -1;
    // A real time as WakeAt, negative for none; takes WakeAt's place when set.
    std::function<double()> NextLook = nullptr;
};

// A running task: the coroutine it started with, where it is suspended and what it waits for.
// Its owner holds it as work it stops when its object is deactivated or it is destroyed.
struct TaskRecord final : OwnedWork {
    std::coroutine_handle<> Root;
    std::coroutine_handle<> Leaf;
    Wait Waiting;
    Component* Owner = nullptr;
    std::weak_ptr<LifeToken> OwnerToken;
    bool Done = false;
    bool Cancelled = false;
    bool Running = false;
    // Started by a combinator, which hands the failure to the task that waits instead of
    // logging it here.
    bool Awaited = false;
    std::exception_ptr Error;
    // What the task returned, as std::optional<T>; empty for Task<> and until it ends.
    std::shared_ptr<void> Result;

    TaskRecord() = default;
    TaskRecord(const TaskRecord&) = delete;
    TaskRecord& operator=(const TaskRecord&) = delete;
    ~TaskRecord() override;
    void DestroyFrames();

    bool Ended() const override { return Done; }
    void Stop() override;
};

template <class T = void>
class Task;

namespace detail {

// Whether T is the closure type of a lambda. The language has no trait for it; the compilers
// spell closure types recognisably in the function signature they report.
template <class T>
consteval bool IsLambdaClosure() {
    constexpr std::string_view name = __PRETTY_FUNCTION__;
    return name.find("<lambda") != std::string_view::npos || name.find("(lambda at") != std::string_view::npos;
}

struct PromiseBase {
    TaskRecord* Record = nullptr;
    std::coroutine_handle<> Continuation;
    std::exception_ptr Error;

    PromiseBase() = default;
    // A coroutine that is a lambda gets its closure as the first argument (g++ does; clang 14
    // does not yet). A lambda with captures, called and dropped at once
    // (StartTask([x]() -> Task<> { ... }())), leaves the task reading captures that are gone;
    // this refuses it where it is written.
    template <class Self, class... Rest>
    explicit PromiseBase(Self&, Rest&...) {
        using Closure = std::remove_cvref_t<Self>;
        static_assert(!IsLambdaClosure<Closure>() || std::is_empty_v<Closure>,
                      "a lambda coroutine must not capture: its captures die with the lambda while the task runs "
                      "on. Make it a member function, or pass the values as parameters: "
                      "[](Ref<Foo> self, int n) -> Task<> { ... }(this, n)");
    }

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() { Error = std::current_exception(); }
};

template <class T>
struct Promise;

// Where a task's value is kept until it is taken.
template <class T>
struct ValueSlot {
    std::optional<T> Value;
    template <class U>
    void return_value(U&& value) {
        Value.emplace(std::forward<U>(value));
    }
};
template <>
struct ValueSlot<void> {
    void return_void() {}
};

template <class T>
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise<T>> h) noexcept;
    void await_resume() noexcept {}
};

template <class T>
struct Promise : PromiseBase, ValueSlot<T> {
    using PromiseBase::PromiseBase;
    Task<T> get_return_object();
    FinalAwaiter<T> final_suspend() noexcept { return {}; }
};

template <class T>
std::coroutine_handle<> FinalAwaiter<T>::await_suspend(std::coroutine_handle<Promise<T>> h) noexcept {
    auto& p = h.promise();
    if (p.Continuation) return p.Continuation;
    if (p.Record) {
        p.Record->Done = true;
        p.Record->Error = p.Error;
        if constexpr (!std::is_void_v<T>)
            if (p.Value) p.Record->Result = std::make_shared<std::optional<T>>(std::move(p.Value));
    }
    return std::noop_coroutine();
}

// Parks the suspended coroutine `where` of `record` until `wait` is over.
void Park(TaskRecord* record, std::coroutine_handle<> where, Wait wait);

template <class P>
TaskRecord* RecordOf(std::coroutine_handle<P> h) {
    static_assert(std::is_base_of_v<PromiseBase, P>, "only a Task can wait on this");
    return h.promise().Record;
}

}  // namespace detail

// A resumable routine that ends with a value of type T (none for Task<>) or with the failure
// it threw. Nothing runs until it is started on a component (Behaviour::StartTask) or awaited
// by another task, which then waits for it, gets its value and has its failure rethrown.
template <class T>
class Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;
    using ValueType = T;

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

    bool await_ready() const noexcept { return !_h || _h.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        _h.promise().Record = detail::RecordOf(parent);
        _h.promise().Continuation = parent;
        return _h;
    }
    T await_resume() {
        if (!_h) throw std::logic_error("awaited an empty task");
        auto& p = _h.promise();
        if (p.Error) std::rethrow_exception(p.Error);
        if constexpr (!std::is_void_v<T>) {
            if (!p.Value) throw std::logic_error("the task ended without a value");
            return std::move(*p.Value);
        }
    }

    Handle Release() { return std::exchange(_h, {}); }

private:
    friend struct detail::Promise<T>;
    explicit Task(Handle h) : _h(h) {}
    Handle _h;
};

template <class T>
Task<T> detail::Promise<T>::get_return_object() {
    return Task<T>(Task<T>::Handle::from_promise(*this));
}

// Suspends the awaiting task until its record's wait is over.
struct WaitAwaiter {
    Wait What;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Park(detail::RecordOf(h), h, std::move(What));
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
WaitAwaiter NextFrame();
// Resumes once `seconds` of game time have passed; frozen while the time scale is 0.
WaitAwaiter Seconds(double seconds);
// Resumes once `seconds` of real time have passed, whatever the time scale.
WaitAwaiter RealSeconds(double seconds);

// A started task, seen from outside: whether it has ended, what it returned, and awaitable by
// another task (which gets the value, or the failure rethrown).
template <class T = void>
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskRecord> record) : _record(std::move(record)) {}
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_void_v<T>)
    TaskHandle(const TaskHandle<U>& other) : _record(other.Record()) {}

    bool IsDone() const { return !_record || _record->Done; }
    // Ended by throwing (or refused at its start): the failure, else null.
    std::exception_ptr Error() const { return _record ? _record->Error : nullptr; }
    // Ends the task at its next suspension point (at once when it is not running).
    void Stop();

    // The value it returned, once it has ended normally; empty before and after a failure.
    std::optional<T>* Result() const
        requires(!std::is_void_v<T>)
    {
        return _record && _record->Result ? static_cast<std::optional<T>*>(_record->Result.get()) : nullptr;
    }

    struct Awaiter {
        std::shared_ptr<TaskRecord> Record;
        bool await_ready() const noexcept { return !Record || Record->Done; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            auto record = Record;
            detail::Park(detail::RecordOf(h), h, Wait{WaitKind::Signal, 0, 0, [record] { return record->Done; }});
        }
        T await_resume() const {
            if (!Record) throw std::logic_error("awaited a task that never started");
            if (Record->Error) std::rethrow_exception(Record->Error);
            if constexpr (!std::is_void_v<T>) {
                auto* value = static_cast<std::optional<T>*>(Record->Result.get());
                if (!value || !*value) throw std::logic_error("the task was stopped before it returned");
                // Every waiter gets the value; one that cannot be copied is handed over once.
                if constexpr (std::is_copy_constructible_v<T>)
                    return **value;
                else
                    return std::move(**value);
            }
        }
    };
    Awaiter operator co_await() const { return {_record}; }

    const std::shared_ptr<TaskRecord>& Record() const { return _record; }

private:
    std::shared_ptr<TaskRecord> _record;
};

namespace detail {
void StopRecord(TaskRecord& record);
}

template <class T>
void TaskHandle<T>::Stop() {
    if (_record) detail::StopRecord(*_record);
}

// The scheduler of all running tasks; stepped once a frame by the frame loop.
class Tasks {
public:
    // With `awaited` the task's failure is left to the task that waits for it instead of
    // being logged.
    template <class T>
    static TaskHandle<T> Start(Component* owner, Task<T> task, bool awaited = false) {
        auto record = std::make_shared<TaskRecord>();
        record->Awaited = awaited;
        if (!task.Valid()) {
            record->Done = true;
            return TaskHandle<T>(record);
        }
        auto handle = task.Release();
        handle.promise().Record = record.get();
        Launch(owner, record, handle);
        return TaskHandle<T>(record);
    }
    static void Step();
    static std::size_t RunningCount();
    // Real seconds from now until a waiting task wants to be looked at: 0 when one waits for
    // the next frame, a large number when every one waits for a signal without a time.
    static double SecondsToNextWake();
    // Stops every task, whoever owns it.
    static void Reset();

private:
    static void Launch(Component* owner, const std::shared_ptr<TaskRecord>& record, std::coroutine_handle<> root);
    static void Resume(const std::shared_ptr<TaskRecord>& record, std::coroutine_handle<> where);
};

}  // namespace engine
