#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/task/Task.h"

// Waits made of other waits:
//   auto [icon, sound] = co_await WhenAll(LoadIcon(id), LoadSound(id));
//   std::size_t first = co_await WhenAny(WaitForTap(), Seconds(5));
//   std::optional<std::string> text = co_await WithTimeout(Fetch(url), 10);
//   bool pressed = co_await WithTimeout(NextRaise(button.OnClick), 3);
// The tasks inside run beside the waiting task, owned by the same component: they stop with it,
// and those still running when the wait is over (the losers of WhenAny, a timed-out wait) are
// stopped then. A failure inside is rethrown in the waiting task.
namespace engine {

enum class TimeKind {
    Game,  // scaled: frozen while the game is paused
    Real,
};

namespace detail {

// What a wait gives back as a plain value: a task without a result gives std::monostate.
template <class T>
using ValueOf = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class A>
decltype(auto) AwaiterOf(A&& a) {
    if constexpr (requires { std::forward<A>(a).operator co_await(); })
        return std::forward<A>(a).operator co_await();
    else
        return std::forward<A>(a);
}
template <class A>
using AwaitResult = decltype(AwaiterOf(std::declval<A>()).await_resume());

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};

// Any wait as a task, so that it can run beside another.
template <class A>
Task<AwaitResult<A>> AsTask(A wait) {
    if constexpr (std::is_void_v<AwaitResult<A>>)
        co_await std::move(wait);
    else
        co_return co_await std::move(wait);
}

template <class A>
auto ToTask(A&& wait) {
    if constexpr (IsTask<std::remove_cvref_t<A>>::value)
        return std::move(wait);
    else
        return AsTask<std::remove_cvref_t<A>>(std::forward<A>(wait));
}

double NowIn(TimeKind kind);

template <class T>
ValueOf<T> TakeValue(const TaskRecord& record) {
    if constexpr (std::is_void_v<T>) {
        return {};
    } else {
        auto* value = static_cast<std::optional<T>*>(record.Result.get());
        if (!value || !*value) throw std::logic_error("the task was stopped before it returned");
        return std::move(**value);
    }
}

// Tasks started beside a waiting task and stopped when the wait ends.
class Group {
public:
    Group() = default;
    Group(Group&&) = default;
    Group& operator=(Group&&) = delete;
    ~Group() { StopUnfinished(); }

protected:
    using Launcher = std::function<std::shared_ptr<TaskRecord>(Component*)>;

    template <class T>
    void Add(Task<T> task) {
        auto kept = std::make_shared<Task<T>>(std::move(task));
        _launch.push_back([kept](Component* owner) { return Tasks::Start(owner, std::move(*kept), true).Record(); });
    }
    void LaunchAll(TaskRecord* parent);
    bool AllDone() const;
    bool AnyDone() const;
    // The first of them that failed, in their order.
    std::exception_ptr FirstError() const;
    void StopUnfinished();

    std::vector<Launcher> _launch;
    std::vector<std::shared_ptr<TaskRecord>> _records;
};

// Parks `h` until `over` holds, unless it already does; the tasks inside wake the loop when they
// end, and `wakeAt` (real time) asks for a look by then.
template <class P>
bool ParkUnless(std::coroutine_handle<P> h, std::function<bool()> over, double wakeAt = -1) {
    if (over()) return false;
    Park(RecordOf(h), h, Wait{WaitKind::Signal, 0, 0, std::move(over), wakeAt});
    return true;
}

// The real time at which `seconds` of `kind` will have passed, as things stand.
double RealTimeAfter(double seconds, TimeKind kind);

template <class... T>
class AllOf : Group {
public:
    explicit AllOf(Task<T>... tasks) { (Add(std::move(tasks)), ...); }
    bool await_ready() const noexcept { return sizeof...(T) == 0; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        LaunchAll(RecordOf(h));
        return ParkUnless(h, [this] { return AllDone() || FirstError(); });
    }
    std::tuple<ValueOf<T>...> await_resume() {
        if (auto error = FirstError()) {
            StopUnfinished();
            std::rethrow_exception(error);
        }
        return Take(std::index_sequence_for<T...>{});
    }

private:
    template <std::size_t... I>
    std::tuple<ValueOf<T>...> Take(std::index_sequence<I...>) {
        return {TakeValue<T>(*_records[I])...};
    }
};

template <class T>
class AllOfList : Group {
public:
    explicit AllOfList(std::vector<Task<T>> tasks) {
        for (auto& t : tasks) Add(std::move(t));
    }
    bool await_ready() const noexcept { return _launch.empty(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        LaunchAll(RecordOf(h));
        return ParkUnless(h, [this] { return AllDone() || FirstError(); });
    }
    auto await_resume() {
        if (auto error = FirstError()) {
            StopUnfinished();
            std::rethrow_exception(error);
        }
        if constexpr (!std::is_void_v<T>) {
            std::vector<T> values;
            for (auto& r : _records) values.push_back(TakeValue<T>(*r));
            return values;
        }
    }
};

class AnyOf : Group {
public:
    template <class... T>
    explicit AnyOf(Task<T>... tasks) {
        (Add(std::move(tasks)), ...);
    }
    template <class T>
    explicit AnyOf(std::vector<Task<T>> tasks) {
        for (auto& t : tasks) Add(std::move(t));
    }
    bool await_ready() const noexcept { return _launch.empty(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        LaunchAll(RecordOf(h));
        return ParkUnless(h, [this] { return AnyDone(); });
    }
    // The place of the first one to end; it rethrows when that one failed.
    std::size_t await_resume();
};

template <class T>
class Deadline : Group {
public:
    Deadline(Task<T> task, double seconds, TimeKind kind) : _seconds(seconds), _kind(kind) { Add(std::move(task)); }
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        _deadline = Now() + _seconds;
        LaunchAll(RecordOf(h));
        return ParkUnless(h, [this] { return AllDone() || Now() >= _deadline; }, RealTimeAfter(_seconds, _kind));
    }
    // The value (true for a task without one) if it ended in time; empty (false) if not.
    auto await_resume() {
        const bool inTime = AllDone();
        StopUnfinished();
        if (inTime)
            if (auto error = FirstError()) std::rethrow_exception(error);
        if constexpr (std::is_void_v<T>)
            return inTime;
        else
            return inTime ? std::optional<T>(TakeValue<T>(*_records[0])) : std::nullopt;
    }

private:
    double Now() const { return NowIn(_kind); }
    double _seconds;
    TimeKind _kind;
    double _deadline = 0;
};

}  // namespace detail

// Waits until every task has ended; gives their values in order (std::monostate for a task
// without one). The first failure stops the others and is rethrown.
template <class... T>
detail::AllOf<T...> WhenAll(Task<T>... tasks) {
    return detail::AllOf<T...>(std::move(tasks)...);
}
template <class T>
detail::AllOfList<T> WhenAll(std::vector<Task<T>> tasks) {
    return detail::AllOfList<T>(std::move(tasks));
}

// Waits until one of the waits has ended and stops the others; gives the place of that one.
template <class... A>
detail::AnyOf WhenAny(A&&... waits) {
    return detail::AnyOf(detail::ToTask(std::forward<A>(waits))...);
}
template <class T>
detail::AnyOf WhenAny(std::vector<Task<T>> tasks) {
    return detail::AnyOf(std::move(tasks));
}

// Waits for `wait` at most `seconds`: gives its value as an optional (a bool for a wait without
// one), empty when the time ran out, in which case the wait is stopped.
template <class A>
auto WithTimeout(A&& wait, double seconds, TimeKind kind = TimeKind::Real) {
    auto task = detail::ToTask(std::forward<A>(wait));
    using T = typename decltype(task)::ValueType;
    return detail::Deadline<T>(std::move(task), seconds, kind);
}

}  // namespace engine
