/*
 * Checks that callbacks end with their owner, that a failure in one hook or handler does not stop
 * the others, and that delayed destruction and lookups by class work. The fixture builds a scene
 * with a button and a mat that survive a scene change and a controller that does not, so loading
 * the next scene parts the caller from the callback's owner. Owners are of two kinds, a component
 * and a plain Lifetime, and tests set them side by side to see one end and the other go on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectSystem.h"
#include "engine/object/SceneManager.h"
#include "engine/task/Behaviour.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"

using namespace engine;

namespace {

// A screen controller that reacts with its own state: a handler of it must never run once it
// is gone.
class Counter : public Behaviour {
public:
    std::vector<std::string> Seen;
    void Note(const std::string& what) { Seen.push_back(what); }
};

struct OwnershipTest : ::testing::Test {
    engine::testing::Harness h{0.1};
    Button* persistentButton = nullptr;
    GameObject* persistentMat = nullptr;
    // Dangles once the next scene is loaded, so tests may look through it only before that; the
    // two above stay valid because the root they sit under is kept.
    Counter* owner = nullptr;

    void SetUp() override {
        SceneManager::Register("next", [](Scene&) { GameObject::Create("Next"); });
        h.Build("first", [this](Scene&) {
            // A button and a mat that outlive the scene, and a controller that does not.
            auto& kept = GameObject::Create("Kept");
            persistentButton = &GameObject::Create("Button", &kept).AddComponent<Button>();
            persistentMat = &GameObject::Create("Mat", &kept);
            GameObject::DontDestroyOnLoad(kept);
            owner = &GameObject::Create("Screen").AddComponent<Counter>();
        });
    }
};

TEST_F(OwnershipTest, AHandlerDiesWithItsOwnerNotWithTheButton) {
    // Kept outside the controller, as its Seen list is gone after the scene change and could not
    // be read to prove that no call came.
    int stillAlive = 0, ownerCalls = 0;
    Lifetime scope;
    persistentButton->OnClick.Add(*owner, [c = owner, &ownerCalls] {
        ++ownerCalls;
        c->Note("pressed");
    });
    persistentButton->OnClick.Add(scope, [&] { ++stillAlive; });
    ASSERT_TRUE(h.Press("Kept/Button"));
    EXPECT_EQ(owner->Seen, std::vector<std::string>{"pressed"});

    SceneManager::Load("next");
    h.Step(2);
    ASSERT_NE(h.Find("Next"), nullptr);
    // The controller and its memory are gone; pressing must not reach it.
    EXPECT_TRUE(h.Press("Kept/Button"));
    // The first press ran both handlers and the second just the one owned by scope, which gives 1
    // and 2.
    EXPECT_EQ(ownerCalls, 1);
    EXPECT_EQ(stillAlive, 2) << "the handler whose owner lives on still runs";
}

TEST_F(OwnershipTest, ADisconnectedHandlerIsNotCalledAndOthersStillAre) {
    std::vector<int> calls;
    Lifetime scope;
    auto first = persistentButton->OnClick.Add(scope, [&] { calls.push_back(1); });
    persistentButton->OnClick.Add(scope, [&] {
        calls.push_back(2);
        throw std::runtime_error("handler broke");
    });
    persistentButton->OnClick.Add(scope, [&] { calls.push_back(3); });
    first.Disconnect();
    EXPECT_FALSE(first.Connected());
    h.Press("Kept/Button");
    EXPECT_EQ(calls, (std::vector<int>{2, 3})) << "a throwing handler does not stop the next";
    ASSERT_EQ(h.Errors().size(), 1u);
    // For a handler owned by a plain Lifetime the message speaks of a handler scope in place of a
    // class and a path.
    EXPECT_EQ(h.Errors()[0], "An event handler of a handler scope failed: handler broke");
}

TEST_F(OwnershipTest, ATweenOutlivingItsCallbacksOwnerDoesNotCallBack) {
    Lifetime scope;
    bool scopeCalled = false, ownerCalled = false;
    Tweens::MoveLocal(*persistentMat, {3, 0}, 1.0f).OnComplete(*owner, [c = owner, &ownerCalled] {
        ownerCalled = true;
        c->Note("arrived");
    });
    Tweens::MoveLocal(*persistentMat, {3, 0}, 1.0f).OnComplete(scope, [&] { scopeCalled = true; });
    // Asked for while both tweens have their full second to go: the owner is gone long before they
    // end, but the mat they move is kept.
    SceneManager::Load("next");
    h.Advance(1.5);
    EXPECT_FLOAT_EQ(persistentMat->transform.LocalPosition.x, 3) << "the tween itself ran to its end";
    EXPECT_TRUE(scopeCalled);
    EXPECT_FALSE(ownerCalled);
}

class Thrower : public Behaviour {
public:
    std::string FailIn;
    int Updates = 0;

protected:
    void Awake() override { Fail("Awake"); }
    void Start() override { Fail("Start"); }
    void Update() override {
        // Counted before the throw, so the number shows calls, not successes.
        ++Updates;
        Fail("Update");
    }
    void OnDisable() override { Fail("OnDisable"); }

private:
    void Fail(const char* hook) {
        if (FailIn == hook) throw std::runtime_error(std::string("broken ") + hook);
    }
};

TEST_F(OwnershipTest, AFailingHookIsLoggedWithItsClassAndPathAndTheFrameGoesOn) {
    for (const char* hook : {"Awake", "Start", "Update", "OnDisable"}) {
        SCOPED_TRACE(hook);
        // Without this, the first error could still be the one of the hook tried before.
        Log::Clear();
        auto& object = GameObject::Create("Broken", &owner->gameObject());
        Thrower* thrower = nullptr;
        {
            // Awake runs as the component is added: the name must be set before.
            ObjectSystem::BeginBuild();
            thrower = &object.AddComponent<Thrower>();
            thrower->FailIn = hook;
            ObjectSystem::EndBuild();
        }
        auto& healthy = GameObject::Create("Healthy").AddComponent<Counter>();
        // Two frames show that a failing Update is called again; turning the object off afterwards
        // gives OnDisable its chance to fail.
        h.Step(2);
        object.SetActive(false);
        h.Step();
        ASSERT_FALSE(h.Errors().empty());
        EXPECT_EQ(h.Errors()[0], std::string(hook) + " of Thrower on Screen/Broken failed: broken " + hook);
        EXPECT_TRUE(healthy.IsActiveAndEnabled());
        if (std::string(hook) == "Update") {
            EXPECT_EQ(thrower->Updates, 2) << "it is called again next frame";
        }
        GameObject::Destroy(object);
        GameObject::Destroy(healthy.gameObject());
        h.Step();
    }
}

class Mode : public Behaviour {};
class MainMode : public Mode {};
class OtherMode : public Mode {};

TEST_F(OwnershipTest, ComponentsHaveReadableNamesAndAreFoundByExactClass) {
    auto& machine = GameObject::Create("Machine");
    auto& main = machine.AddComponent<MainMode>();
    auto& other = machine.AddComponent<OtherMode>();
    auto& plain = machine.AddComponent<Mode>();
    EXPECT_EQ(main.ClassName(), "MainMode");
    EXPECT_EQ(persistentButton->ClassName(), "Button");
    // The exact lookup leaves out MainMode and OtherMode, though both derive from Mode;
    // GetComponents below takes derived classes in.
    EXPECT_EQ(machine.GetComponentsExact<Mode>(), std::vector<Mode*>{&plain});
    EXPECT_EQ(machine.GetComponentExact<OtherMode>(), &other);
    EXPECT_EQ(machine.GetComponents<Mode>(), (std::vector<Mode*>{&main, &other, &plain})) << "in component order";
}

TEST_F(OwnershipTest, ObjectsDieAfterADelayInGameTimeAndComponentsOneByOne) {
    auto& puff = GameObject::Create("Puff");
    Ref<GameObject> ref(puff);
    // The delay counts game time: 0.5 s pass, the 2 s at scale 0 add nothing, 0.4 s more make 0.9
    // and the object lives, and another 0.2 s make 1.1 and it is gone.
    GameObject::Destroy(puff, 1.0f);
    h.Advance(0.5);
    Time::SetTimeScale(0);
    h.Advance(2.0);
    EXPECT_TRUE(ref) << "a paused game holds the delay";
    Time::SetTimeScale(1);
    h.Advance(0.4);
    EXPECT_TRUE(ref);
    h.Advance(0.2);
    EXPECT_FALSE(ref);

    auto& machine = GameObject::Create("Machine");
    auto& first = machine.AddComponent<Counter>();
    auto& second = machine.AddComponent<Counter>();
    Ref<Counter> firstRef(first);
    // Takes away one of two components of the same class and leaves the object and the other
    // alone, so a lookup by class then returns the second.
    Component::Destroy(first);
    EXPECT_TRUE(firstRef) << "at the end of the frame";
    h.Step();
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(machine.GetComponent<Counter>(), &second);
    EXPECT_EQ(machine.Components().size(), 1u);
}

}  // namespace
