#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

struct TaskTest : ::testing::Test {
    engine::testing::Harness h{0.1};
    Host* host = nullptr;
    void SetUp() override {
        h.Build("s", [this](Scene&) { host = &GameObject::Create("Host").AddComponent<Host>(); });
    }
};

Task Count(int& counter, int frames) {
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
    h.Step(5);
    EXPECT_EQ(counter, 3);
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(TaskTest, StopsWhenTheOwnerIsDisabledOrDestroyed) {
    for (bool destroy : {false, true}) {
        int counter = 0;
        auto handle = host->StartTask(Count(counter, 100));
        h.Step();
        if (destroy) {
            GameObject::Destroy(host->gameObject());
        } else {
            host->SetEnabled(false);
        }
        h.Step(3);
        EXPECT_TRUE(handle.IsDone());
        EXPECT_LE(counter, 3) << (destroy ? "destroyed" : "disabled");
        if (!destroy) {
            host->SetEnabled(true);
            const int before = counter;
            h.Step(2);
            EXPECT_EQ(counter, before) << "a stopped task does not come back";
        }
    }
}

TEST_F(TaskTest, StartingOnAnInactiveComponentIsRefused) {
    host->gameObject().SetActive(false);
    int counter = 0;
    auto handle = host->StartTask(Count(counter, 1));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(counter, 0);
    EXPECT_FALSE(h.Errors().empty());
}

Task WaitGame(double seconds, bool& done) {
    co_await Seconds(seconds);
    done = true;
}
Task WaitReal(double seconds, bool& done) {
    co_await RealSeconds(seconds);
    done = true;
}

TEST_F(TaskTest, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    bool game = false, real = false;
    host->StartTask(WaitGame(1.0, game));
    host->StartTask(WaitReal(1.0, real));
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

Task Inner(std::vector<std::string>& log, bool fail) {
    log.push_back("inner start");
    co_await NextFrame();
    if (fail) throw std::runtime_error("inner broke");
    log.push_back("inner end");
}

Task Outer(std::vector<std::string>& log, bool fail) {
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
        h.Step();
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(log.back(), "outer end");
        EXPECT_EQ(log[2], fail ? "caught inner broke" : "inner end");
    }
}

Task Throws() {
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

Task AwaitHandle(TaskHandle other, bool& done) {
    co_await other;
    done = true;
}

TEST_F(TaskTest, UntilAndTaskHandlesWaitForTheirCondition) {
    bool flag = false, afterOther = false;
    int counter = 0;
    auto other = host->StartTask(Count(counter, 3));
    host->StartTask(AwaitHandle(other, afterOther));
    host->StartTask([](bool& f) -> Task {
        co_await Until([&f] { return f; });
        f = false;
    }(flag));
    h.Step(2);
    EXPECT_FALSE(afterOther);
    flag = true;
    h.Step(3);
    EXPECT_TRUE(afterOther);
    EXPECT_FALSE(flag) << "the Until task saw the flag and cleared it";
}

}  // namespace
