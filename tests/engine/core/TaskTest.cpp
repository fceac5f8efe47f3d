/*
 * Checks how coroutine tasks run on a component: when they start, wait, stop, fail and hand over
 * values. The fixture builds a scene with one Host, and the tests start small coroutines on it and
 * move time by hand through the harness, so progress can be counted in exact frames. The
 * coroutines report through references to the test's local variables, which therefore have to
 * outlive them. Later tests combine tasks with WhenAll, WhenAny, WithTimeout and events, and check
 * that the waits left over are stopped and not merely ignored.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/task/Behaviour.h"
#include "engine/task/Compose.h"
#include "engine/task/EventWait.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// It adds nothing to Behaviour and serves as an owner for tasks. Its class name is part of the
// failure message checked further down.
class Host : public Behaviour {};

// Steps are 0.1 s long, which the frame and second counts in these tests rely on. The host pointer
// does not own the component and must not be used once its object is destroyed.
struct TaskTest : ::testing::Test {
    engine::testing::Harness h{0.1};
    Host* host = nullptr;
    void SetUp() override {
        h.Build("s", [this](Scene&) { host = &GameObject::Create("Host").AddComponent<Host>(); });
    }
};

// The count goes up before the wait, so Count(counter, 3) shows 1 on starting, 2 and 3 after the
// next two frames, and ends on the third frame without counting again.
Task<> Count(int& counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++counter;
        co_await NextFrame();
    }
}

TEST_F(TaskTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    int counter = 0;
    auto handle = host->StartTask(Count(counter, 3));
    EXPECT_EQ(counter, 1);
    h.Step();
    EXPECT_EQ(counter, 2);
    // Two of these five steps are needed, one to reach 3 and one to leave the loop. The others
    // show that a finished task stays finished.
    h.Step(5);
    EXPECT_EQ(counter, 3);
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(TaskTest, StopsWhenTheObjectIsDeactivatedOrDestroyedButNotWhenTheComponentIsDisabled) {
    int counter = 0;
    auto handle = host->StartTask(Count(counter, 100));
    host->SetEnabled(false);
    h.Step(3);
    EXPECT_FALSE(handle.IsDone()) << "a disabled component's tasks go on";
    // One count from the start and three from the steps.
    EXPECT_EQ(counter, 4);
    auto second = host->StartTask(Count(counter, 100));
    EXPECT_FALSE(second.IsDone()) << "a disabled component on an active object can start tasks";

    // Deactivating comes first because it can be undone: the object is made active again for the
    // second round, while destroying it leaves no host to start on.
    for (bool destroy : {false, true}) {
        auto task = host->StartTask(Count(counter, 100));
        h.Step();
        if (destroy)
            GameObject::Destroy(host->gameObject());
        else
            host->gameObject().SetActive(false);
        const int before = counter;
        h.Step(3);
        EXPECT_TRUE(task.IsDone()) << (destroy ? "destroyed" : "deactivated");
        // One late increase is allowed. In the first round three tasks share this counter, so if
        // they went on, three steps would add up to 9.
        EXPECT_LE(counter - before, 1);
        if (!destroy) {
            EXPECT_TRUE(handle.IsDone() && second.IsDone()) << "every task of the object stopped";
            host->gameObject().SetActive(true);
            const int after = counter;
            h.Step(2);
            EXPECT_EQ(counter, after) << "a stopped task does not come back";
        }
    }
}

TEST_F(TaskTest, StartingOnAnInactiveComponentIsRefused) {
    host->gameObject().SetActive(false);
    int counter = 0;
    // A refused start still gives a handle, one that is already done. The count of 0 shows that
    // the body did not run even up to its first wait.
    auto handle = host->StartTask(Count(counter, 1));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(counter, 0);
    EXPECT_FALSE(h.Errors().empty());
}

Task<> WaitGame(double seconds, bool& done) {
    co_await Seconds(seconds);
    done = true;
}
Task<> WaitReal(double seconds, bool& done) {
    co_await RealSeconds(seconds);
    done = true;
}

TEST_F(TaskTest, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    bool game = false, real = false;
    host->StartTask(WaitGame(1.0, game));
    host->StartTask(WaitReal(1.0, real));
    // Game time stands at 0.5 s when the scale becomes 0, stays there through the next 2 s, then
    // goes to 0.9 and 1.1, passing the limit of 1.0 only at the last advance. The real-time wait
    // has 2.5 s behind it by the first check.
    h.Advance(0.5);
    Time::SetTimeScale(0);
    h.Advance(2.0);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    h.Advance(0.4);
    EXPECT_FALSE(game);
    h.Advance(0.2);
    EXPECT_TRUE(game);
}

Task<> Inner(std::vector<std::string>& log, bool fail) {
    log.push_back("inner start");
    co_await NextFrame();
    if (fail) throw std::runtime_error("inner broke");
    log.push_back("inner end");
}

Task<> Outer(std::vector<std::string>& log, bool fail) {
    log.push_back("outer start");
    try {
        co_await Inner(log, fail);
    } catch (const std::exception& e) {
        log.push_back(std::string("caught ") + e.what());
    }
    log.push_back("outer end");
}

TEST_F(TaskTest, AwaitingATaskRunsItInsideAndPassesItsFailureOn) {
    for (bool fail : {false, true}) {
        std::vector<std::string> log;
        auto handle = host->StartTask(Outer(log, fail));
        EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
        // A single step finishes both coroutines: the end or the throw of Inner resumes Outer in
        // the same frame, not one frame later.
        h.Step();
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(log.back(), "outer end");
        EXPECT_EQ(log[2], fail ? "caught inner broke" : "inner end");
    }
}

Task<> Throws() {
    // Waiting first makes the throw happen while a later frame resumes the task, not inside
    // StartTask.
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(TaskTest, AFailedTaskIsLoggedAndOthersGoOn) {
    int counter = 0;
    host->StartTask(Throws());
    host->StartTask(Count(counter, 3));
    h.Step(4);
    EXPECT_EQ(counter, 3);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("boom"), std::string::npos);
}

// The handle belongs to a task that is already running on its own. Awaiting it waits for that
// task's end and does not run its body again.
Task<> AwaitHandle(TaskHandle<> other, bool& done) {
    co_await other;
    done = true;
}

TEST_F(TaskTest, ATaskHandleWaitsForItsTask) {
    bool afterOther = false;
    int counter = 0;
    auto other = host->StartTask(Count(counter, 3));
    host->StartTask(AwaitHandle(other, afterOther));
    // The other task ends on its third step, so two steps must leave the waiter waiting.
    h.Step(2);
    EXPECT_FALSE(afterOther);
    h.Step(3);
    EXPECT_TRUE(afterOther);
}

// With 0 frames it finishes, or throws, without waiting at all. A negative value throws only after
// the waits, so a test can choose the frame of the failure.
Task<int> Twice(int value, int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    if (value < 0) throw std::invalid_argument("negative");
    co_return value * 2;
}

Task<std::string> Words(std::vector<std::string>& log) {
    const int a = co_await Twice(2, 1);
    try {
        co_await Twice(-1, 1);
    } catch (const std::invalid_argument& e) {
        log.push_back(e.what());
    }
    co_return std::to_string(a) + "!";
}

TEST_F(TaskTest, TasksReturnValuesOrTheirFailureToWhoeverWaits) {
    std::vector<std::string> log;
    auto words = host->StartTask(Words(log));
    // This one fails before StartTask returns. The exception does not come out of the call but is
    // kept in the handle.
    auto failing = host->StartTask(Twice(-5, 0));
    h.Step(3);
    ASSERT_TRUE(words.IsDone());
    ASSERT_NE(words.Result(), nullptr);
    // The first star follows the returned pointer, which is null for a failed task, and the second
    // reaches the string: 2 doubled, then an exclamation mark.
    EXPECT_EQ(**words.Result(), "4!");
    EXPECT_EQ(log, std::vector<std::string>{"negative"});
    EXPECT_TRUE(failing.IsDone());
    EXPECT_NE(failing.Error(), nullptr);
    EXPECT_EQ(failing.Result(), nullptr);

    // A handle hands the value, or the failure, to a task that waits for it.
    std::string got;
    // Both tasks are done, so awaiting their handles does not suspend and the text is complete
    // without a step. The lambda takes parameters instead of captures because captures live in the
    // lambda object, which is gone after this statement, while parameters are kept in the
    // coroutine's frame.
    host->StartTask([](TaskHandle<std::string> w, TaskHandle<int> f, std::string& out) -> Task<> {
        out = co_await w;
        try {
            co_await f;
        } catch (const std::exception& e) {
            out += std::string(" and ") + e.what();
        }
    }(words, failing, got));
    EXPECT_EQ(got, "4! and negative");
}

TEST_F(TaskTest, AFailureIsLoggedWithTheOwnersClassAndPathAndOthersGoOn) {
    auto& child = GameObject::Create("Child", &host->gameObject());
    auto& owner = child.AddComponent<Host>();
    int counter = 0;
    owner.StartTask(Throws());
    owner.StartTask(Count(counter, 3));
    h.Step(4);
    EXPECT_EQ(counter, 3);
    ASSERT_EQ(h.Errors().size(), 1u);
    // The path runs from the root object down to the owner, with the class of the component before
    // it.
    EXPECT_EQ(h.Errors()[0], "A task of Host on Host/Child failed: boom");
}

Task<> Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame();
    }
}

TEST_F(TaskTest, WhenAllGivesEveryValueAndWhenAnyStopsTheRest) {
    // A task without a value takes a monostate place in the tuple, since a tuple cannot hold void.
    std::tuple<int, int, std::monostate> all;
    bool allDone = false;
    host->StartTask([](std::tuple<int, int, std::monostate>& out, bool& done) -> Task<> {
        // The waits last 3, 1 and 2 frames and the longest decides: not done after two steps, done
        // by the fourth. Values keep the order of the arguments, not the order of finishing.
        out = co_await WhenAll(Twice(1, 3), Twice(5, 1), [](int frames) -> Task<> {
            for (int i = 0; i < frames; ++i) co_await NextFrame();
        }(2));
        done = true;
    }(all, allDone));
    h.Step(2);
    EXPECT_FALSE(allDone);
    h.Step(2);
    ASSERT_TRUE(allDone);
    EXPECT_EQ(std::get<0>(all), 2);
    EXPECT_EQ(std::get<1>(all), 10);

    int loserSteps = 0;
    // The three waits have indexes 0 to 2, so 99 cannot be mistaken for an answer.
    std::size_t first = 99;
    host->StartTask([](int& steps, std::size_t& out) -> Task<> {
        out = co_await WhenAny(Forever(steps), Seconds(0.3), Twice(1, 100));
    }(loserSteps, first));
    h.Advance(0.5);
    EXPECT_EQ(first, 1u) << "the wait of 0.3 s ended first";
    const int stepsAtEnd = loserSteps;
    h.Step(5);
    EXPECT_EQ(loserSteps, stepsAtEnd) << "the others were stopped";
    EXPECT_EQ(Tasks::RunningCount(), 0u);
}

TEST_F(TaskTest, AFailureInsideWhenAllStopsTheOthersAndReachesTheWaiter) {
    int steps = 0;
    std::string caught;
    host->StartTask([](int& s, std::string& out) -> Task<> {
        try {
            // Forever never ends by itself, so WhenAll can finish here only by the failure that
            // comes after two frames.
            co_await WhenAll(Forever(s), Twice(-1, 2));
        } catch (const std::exception& e) {
            out = e.what();
        }
    }(steps, caught));
    h.Step(4);
    EXPECT_EQ(caught, "negative");
    const int stepsThen = steps;
    h.Step(3);
    EXPECT_EQ(steps, stepsThen);
    EXPECT_TRUE(h.Errors().empty()) << "the waiter caught it; nothing else to log";
}

TEST_F(TaskTest, TimeoutsGiveTheValueInTimeOrNothingAndCountTheClockAsked) {
    // Against the limit of 1.0 s, 3 frames take 0.3 s and 30 frames take 3 s. Frames go on at time
    // scale 0, so in the paused game-time case the work finishes while the limit stands still.
    struct Case {
        int frames;  // of 0.1 s each
        TimeKind kind;
        bool pause;  // time scale 0 during the wait
        bool inTime;
    } cases[] = {
        {3, TimeKind::Real, false, true},
        {30, TimeKind::Real, false, false},
        {30, TimeKind::Game, true, true},  // a paused game does not run the game-time limit out
        {30, TimeKind::Real, true, false},
    };
    for (const auto& c : cases) {
        // The starting value -1 is neither outcome: running out of time must empty it, and success
        // must replace it with 42.
        std::optional<int> got{-1};
        bool done = false;
        host->StartTask([](int frames, TimeKind kind, std::optional<int>& out, bool& d) -> Task<> {
            out = co_await WithTimeout(Twice(21, frames), 1.0, kind);
            d = true;
        }(c.frames, c.kind, got, done));
        if (c.pause) Time::SetTimeScale(0);
        h.StepUntil([&] { return done; }, 5);
        // The time scale is shared by the process, so it is put back before a check can leave the
        // test.
        Time::SetTimeScale(1);
        ASSERT_TRUE(done);
        EXPECT_EQ(got.has_value(), c.inTime) << c.frames << (c.pause ? " paused" : "");
        if (c.inTime) {
            EXPECT_EQ(*got, 42);
        }
    }
    EXPECT_EQ(Tasks::RunningCount(), 0u) << "the waits that ran out were stopped";

    Event<> never;
    // It starts as true so that the false below has to come from the time-out.
    bool saw = true;
    host->StartTask([](Event<>& e, bool& out) -> Task<> { out = co_await WithTimeout(NextRaise(e), 0.5); }(never, saw));
    h.Advance(1.0);
    EXPECT_FALSE(saw) << "any wait can have a time-out";
}

TEST_F(TaskTest, EventsCanBeAwaited) {
    Event<int> tapped;
    int value = 0;
    auto task = host->StartTask([](Event<int>& e, int& out) -> Task<> { out = co_await NextRaise(e); }(tapped, value));
    h.Step(2);
    EXPECT_FALSE(task.IsDone());
    tapped.Invoke(7);
    // A second raise before the next step shows that the wait keeps the first value and is not
    // overwritten.
    tapped.Invoke(8);
    h.Step();
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(value, 7) << "the first raise after the wait began";
    EXPECT_TRUE(tapped.Empty()) << "the wait stopped listening";
}

}  // namespace
