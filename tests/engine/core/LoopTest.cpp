#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/task/Behaviour.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Counts the frames the loop runs and ends it after half a second of real time.
class Watch : public Behaviour {
public:
    int Frames = 0;

protected:
    void Start() override { StartTask(EndLater()); }
    void Update() override { ++Frames; }

private:
    Task<> EndLater() {
        co_await RealSeconds(0.5);
        Runtime::Quit(0);
    }
};

struct LoopTest : ::testing::Test {
    engine::testing::Harness h;
    Watch* watch = nullptr;
    void SetUp() override {
        h.Build("s", [this](Scene&) { watch = &GameObject::Create("Watch").AddComponent<Watch>(); });
        Time::SetTargetFrameRate(80);
    }
};

TEST_F(LoopTest, WithNothingMovingTheLoopSleepsUntilItsTimer) {
    EXPECT_EQ(Runtime::Run(), 0);
    EXPECT_LE(watch->Frames, 5) << "80 frames a second would be 40";
}

}  // namespace
