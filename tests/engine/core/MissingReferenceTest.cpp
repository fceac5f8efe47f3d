/*
 * Uses an empty Ref in five places where the engine calls a component's code and checks that the
 * failure is logged while frames, tasks and tweens go on. Wired sets up a button handler, a tween
 * and a task, and UseIn picks the one spot that touches the button nobody wired. The exception is
 * expected back as a log entry naming the place, the class and the object's path. A second test
 * covers Ref itself: what an empty one still allows, and how the message tells gone from unset.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectSystem.h"
#include "engine/task/Behaviour.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"

using namespace engine;

namespace {

// A screen controller whose scene forgot to wire its Confirm button. It reaches for the
// button in one place, named by UseIn.
class Wired : public Behaviour {
public:
    Ref<Button> Confirm;
    Ref<Button> Ok;  // wired
    std::string UseIn;
    int Updates = 0;
    int TaskSteps = 0;

protected:
    void Awake() override {
        Ok->OnClick.Add(*this, [this] { UseConfirmIf("handler"); });
        Tweens::MoveLocal(gameObject(), {1, 0}, 0.2f).OnComplete(*this, [this] { UseConfirmIf("tween"); });
        StartTask(Run());
        // Comes last, so that when it throws the handler, the tween and the task are already in
        // place and the later checks hold in this case too.
        UseConfirmIf("Awake");
    }
    void Update() override {
        ++Updates;
        UseConfirmIf("Update");
    }

private:
    void UseConfirmIf(const char* where) {
        if (UseIn == where) Confirm->OnClick.Add(*this, [] {});
    }
    Task<> Run() {
        co_await NextFrame();
        // Counted before the call that may fail, so TaskSteps is 1 even when the task itself is
        // what fails.
        ++TaskSteps;
        UseConfirmIf("task");
    }
};

TEST(MissingReference, IsLoggedWithTheTypeTheComponentAndTheObjectAndTheFrameGoesOn) {
    const std::string missing = "engine::Button is null: an empty Ref<engine::Button> was used";
    struct Case {
        const char* UseIn;
        const char* What;
    };
    const Case cases[] = {
        {"Awake", "Awake"},
        {"Update", "Update"},
        {"handler", "An event handler"},
        {"tween", "A tween's completion"},
        {"task", "A task"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.UseIn);
        engine::testing::Harness h{0.1};
        Wired* wired = nullptr;
        h.Build("screen", [&](Scene&) {
            auto& ok = GameObject::Create("Ok").AddComponent<Button>();
            auto& screen = GameObject::Create("Screen");
            // Awake runs as the component is added: the wiring must be in place before.
            ObjectSystem::BeginBuild();
            wired = &GameObject::Create("Wired", &screen).AddComponent<Wired>();
            wired->Ok = ok;
            wired->UseIn = c.UseIn;
            ObjectSystem::EndBuild();
        });
        h.Step(5);
        ASSERT_TRUE(h.Press("Ok"));
        h.Step(5);

        ASSERT_FALSE(h.Errors().empty());
        // Only the first entry is compared, because the Update case fails again on every frame.
        EXPECT_EQ(h.Errors()[0], std::string(c.What) + " of Wired on Screen/Wired failed: " + missing);
        EXPECT_EQ(wired->Updates, 10) << "every later frame still ran the component";
        EXPECT_EQ(wired->TaskSteps, 1);
        EXPECT_FLOAT_EQ(wired->gameObject().transform.LocalPosition.x, 1) << "the tween still ran to its end";
    }
}

TEST(MissingReference, OnlyDereferencingThrowsAndAGoneObjectIsToldFromAnUnsetOne) {
    engine::testing::Harness h;
    h.Build("screen", [](Scene&) {});
    auto& panel = GameObject::Create("Panel");
    const Ref<GameObject> gone(panel);
    GameObject::Destroy(panel);
    // The object goes away at the end of the frame; before this step the Ref would still find it.
    h.Step();
    const Ref<GameObject> unset;

    for (const auto* ref : {&gone, &unset}) {
        EXPECT_EQ(ref->Get(), nullptr);
        EXPECT_FALSE(*ref);
        EXPECT_TRUE(*ref == nullptr);
    }
    EXPECT_TRUE(gone == unset);
    EXPECT_THROW(unset->Name(), MissingReference);
    try {
        (void)*gone;
        ADD_FAILURE() << "a gone object was dereferenced without a failure";
    } catch (const MissingReference& e) {
        EXPECT_STREQ(e.what(), "engine::GameObject is null: a Ref<engine::GameObject> whose object is gone was used");
    }
}

}  // namespace
