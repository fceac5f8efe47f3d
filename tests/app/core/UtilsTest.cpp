/*
 * Checks text shortening and the two ways of running work later, a wrapped task and a delayed
 * call. The fixture builds a scene with one object that has a Behaviour and one that has not, and
 * registers an empty scene to switch to. Loading that second scene while work is pending shows who
 * owns it: work on the object is lost with it, work on the shared host object goes on.
 */
#include <gtest/gtest.h>

#include "app/core/Utils.h"
#include "engine/object/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;

// The dots take three of the allowed units, so a limit of 5 leaves 2 for text. In the last case
// those 2 would be the letter and half of the emoji, so the emoji is dropped whole and the result
// is 4 units long.
TEST(TruncateTest, CutsToTheLimitCountingTheDots) {
    const std::string cyr28 = "Упражнение для маленьких ног";  // 28 letters
    struct Case {
        std::string value;
        int max;
        std::string expected;
    } cases[] = {
        {"", 28, ""},
        {std::string(28, 'a'), 28, std::string(28, 'a')},
        {std::string(29, 'a'), 28, std::string(25, 'a') + "..."},
        {cyr28, 28, cyr28},
        {cyr28 + "!", 28, "Упражнение для маленьких " "..."},
        {"Мат «Ёжик» для стоп", 10, "Мат «Ёж..."},
        // a character outside the basic plane counts two units and is never split in half
        {"ab\U0001F600cd", 5, "ab..."},
        {"a\U0001F600cde", 5, "a..."},
    };
    for (auto& c : cases) EXPECT_EQ(Utils::Truncate(c.value, c.max), c.expected) << c.value << " / " << c.max;
}

namespace {

// Not a Behaviour, so a delayed call for an object with only this goes to the host.
class Plain : public Component {};
class Runner : public Behaviour {};

struct DeferredTest : ::testing::Test {
    engine::testing::Harness h{0.1};
    void SetUp() override {
        SceneManager::Register("other", [](Scene&) {});
        h.Build("s", [](Scene&) {
            GameObject::Create("NoRunner").AddComponent<Plain>();
            GameObject::Create("WithRunner").AddComponent<Runner>();
        });
    }
};

// The wait for a frame keeps the task unfinished while the test changes scene. The flag is held by
// reference and must outlive the task.
Task<> Mark(bool& ran) {
    co_await NextFrame();
    ran = true;
}

}  // namespace

TEST_F(DeferredTest, ActionMakesTheHostOnlyWhenSteppedAndOutlivesTheCallersScene) {
    bool ran = false;
    Task<> wrapped = Utils::Action(Mark(ran));
    EXPECT_EQ(h.Find(Utils::HOST_NAME), nullptr);
    auto* caller = h.Find("WithRunner")->GetComponent<Runner>();
    auto handle = caller->StartTask(std::move(wrapped));
    EXPECT_NE(h.Find(Utils::HOST_NAME), nullptr);
    SceneManager::Load("other");  // the caller goes away with its scene
    h.Step(3);
    EXPECT_TRUE(ran);
    EXPECT_NE(h.Find(Utils::HOST_NAME), nullptr);
}

TEST_F(DeferredTest, ActionDelayedWaitsGameTimeOnTheObjectOrTheHost) {
    int onHost = 0, onObject = 0;
    Utils::ActionDelayed(h.Find("NoRunner"), 3.0f, [&] { ++onHost; });
    Utils::ActionDelayed(h.Find("WithRunner"), 3.0f, [&] { ++onObject; });
    h.Advance(1.0);
    // 1 s has counted so far. Were the 5 s below counted too, both 3 s calls would be due.
    Time::SetTimeScale(0);  // the game is paused
    h.Advance(5.0);
    EXPECT_EQ(onHost + onObject, 0);
    Time::SetTimeScale(1);
    SceneManager::Load("other");
    // 1 s before the pause and 2.5 s now make 3.5 s, past the 3 s delay.
    h.Advance(2.5);
    EXPECT_EQ(onHost, 1) << "the host's call survives the scene change";
    EXPECT_EQ(onObject, 0) << "the object's call went with the object";
    h.Advance(3.0);
    EXPECT_EQ(onHost, 1) << "called once";
}

TEST_F(DeferredTest, ALostHostIsMadeAgainAndANullObjectIsRefused) {
    Utils::ActionDelayed(h.Find("NoRunner"), 1.0f, [] {});
    GameObject* first = h.Find(Utils::HOST_NAME);
    ASSERT_NE(first, nullptr);
    GameObject::Destroy(*first);
    // The lookup for the destroyed host comes after a frame has run.
    h.Step();
    EXPECT_EQ(h.Find(Utils::HOST_NAME), nullptr);
    bool ran = false;
    Utils::ActionDelayed(h.Find("NoRunner"), 0.5f, [&] { ran = true; });
    EXPECT_NE(h.Find(Utils::HOST_NAME), nullptr);
    h.Advance(1.0);
    EXPECT_TRUE(ran);

    Utils::ActionDelayed(nullptr, 0.1f, [] { FAIL() << "never called"; });
    h.Advance(0.5);
    EXPECT_TRUE(h.Logged("go is null"));
}

namespace {

// The menu's object: its first components are menu states, all disabled but the current one.
class MenuPart : public Behaviour {};

}  // namespace

TEST_F(DeferredTest, ActionDelayedRunsOnAnObjectWhoseFirstComponentsAreDisabled) {
    auto& menu = GameObject::Create("Menu");
    auto& first = menu.AddComponent<MenuPart>();
    auto& second = menu.AddComponent<MenuPart>();
    first.SetEnabled(false);
    second.SetEnabled(false);
    int calls = 0;
    Utils::ActionDelayed(&menu, 1.0f, [&] { ++calls; });
    h.Advance(1.5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(h.Errors().empty());

    // Deactivating the object drops what is pending on it.
    Utils::ActionDelayed(&menu, 1.0f, [&] { ++calls; });
    menu.SetActive(false);
    h.Advance(0.5);
    menu.SetActive(true);
    // Long enough for the full 1 s delay to pass after reactivation, so a call that was merely
    // held back would show up here.
    h.Advance(1.5);
    EXPECT_EQ(calls, 1);
}
