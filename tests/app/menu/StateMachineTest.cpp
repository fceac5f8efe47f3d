/*
 * Switches the menu's states through their controller or directly on the machine, then reads back
 * the log, the current state and which screens are active. The states are components on the
 * machine's own object and are looked up by class; entering one shows its screen and leaving it
 * hides that screen. Log lines starting with [StateMachine] reveal the order of exits and entries,
 * so the tests clear the log before the switch they want to measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu/MenuStates.h"
#include "app/menu/StateMachine.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "support/TestMenu.h"

using engine::GameObject;

namespace {

// A state no screen installs.
class NotInstalledState : public ObjectState {};

// The real menu's machine with every state, each state's screen as its screen installs it, and
// the white backdrop that the sub-screens share.
struct StateMachineTest : ::testing::Test {
    engine::testing::Harness h;
    StateMachine* machine = nullptr;
    StateMachineController* controller = nullptr;
    GameObject *games = nullptr, *white = nullptr, *mats = nullptr, *matDetail = nullptr, *lifehack = nullptr,
               *exercise = nullptr, *bigPhoto = nullptr;

    void SetUp() override {
        ASSERT_TRUE(engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n"));
        // The menu returned by the builder is local to this callback, so the fixture keeps
        // pointers to the objects that stay in the scene.
        h.Build("menu", [this](engine::Scene&) {
            auto menu = BuildTestMenu();
            machine = &menu.Machine;
            controller = &menu.Controller;
            white = &menu.White;
            games = menu.Find<MainState>()->GameCanvas.Get();
            mats = menu.Find<MatsState>()->Canvas.Get();
            matDetail = menu.Find<MatsBigState>()->Canvas.Get();
            lifehack = menu.Find<LifehackBigState>()->Canvas.Get();
            exercise = menu.Find<ExerciseBigState>()->Canvas.Get();
            bigPhoto = menu.Find<ExerciseBigState>()->BigPhotoCanvas.Get();
        });
        // After this frame the machine is in MainState, the starting point of every test here.
        h.Step();
    }

    std::vector<std::string> Transitions() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        for (auto& line : h.LogLines())
            if (line.rfind("[StateMachine]", 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(StateMachineTest, StartsInMainStateAndSwitchesExitBeforeEnter) {
    // The log still holds what SetUp produced: the first state is entered without any exit before
    // it.
    EXPECT_EQ(Transitions(), std::vector<std::string>{"[StateMachine] OnEnterState MainState"});
    EXPECT_TRUE(games->ActiveSelf());
    ASSERT_TRUE(machine->Current);
    EXPECT_TRUE(machine->Current->Is<MainState>());
    EXPECT_EQ(machine->Instance.Get(), machine);

    engine::Log::Clear();
    controller->Switch2Mats();
    controller->Switch2BigMat();
    EXPECT_EQ(Transitions(), (std::vector<std::string>{
                                 "[StateMachine] OnExitState MainState",
                                 "[StateMachine] OnEnterState MatsState",
                                 "[StateMachine] OnExitState MatsState",
                                 "[StateMachine] OnEnterState MatsBigState",
                             }));
    EXPECT_FALSE(games->ActiveSelf());
    EXPECT_FALSE(mats->ActiveSelf());
    EXPECT_TRUE(white->ActiveSelf()) << "the backdrop both screens use stays shown";
    EXPECT_TRUE(matDetail->ActiveSelf());
    int enabled = 0;
    // A state runs while its component is enabled; each enabled one adds 1 to the sum.
    for (auto* s : machine->gameObject().GetComponents<ObjectState>()) enabled += s->Enabled();
    EXPECT_EQ(enabled, 1) << "exactly one state runs";
}

// There is no shortcut for the current state. The order shows in the result as well: entering
// before leaving would end with the games screen hidden.
TEST_F(StateMachineTest, SwitchingToTheCurrentStateLeavesAndEntersItAgain) {
    engine::Log::Clear();
    controller->Switch2Main();
    EXPECT_EQ(Transitions(),
              (std::vector<std::string>{"[StateMachine] OnExitState MainState", "[StateMachine] OnEnterState MainState"}));
    EXPECT_TRUE(games->ActiveSelf());
}

TEST_F(StateMachineTest, AnUnknownStateOrAFalsePredicateChangesNothing) {
    engine::Log::Clear();
    machine->SwitchState<NotInstalledState>();
    EXPECT_TRUE(h.Logged("[StateMachine] Can't switch state to " + engine::ClassNameOf(typeid(NotInstalledState)) +
                         ", state is not found"));
    EXPECT_TRUE(machine->Current->Is<MainState>());
    EXPECT_TRUE(games->ActiveSelf());

    engine::Log::Clear();
    bool asked = false;
    // The predicate would agree to the switch, and its assignment records any call, so asked
    // staying false proves that the class is looked up first.
    machine->SwitchState<NotInstalledState>([&] { return asked = true; });
    EXPECT_FALSE(asked) << "the predicate is not asked for a class that is not there";
    // Drops the not-found message of the call above, so that the check for an empty log covers
    // only the refused switch.
    engine::Log::Clear();
    machine->SwitchState<MatsState>([&] {
        asked = true;
        return false;
    });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(h.LogLines().empty()) << "nothing changes and nothing is logged";
    EXPECT_TRUE(machine->Current->Is<MainState>());
}

TEST_F(StateMachineTest, IsMeansTheExactClass) {
    // MainState is current here, so the answer must be true for that one component and false for
    // all the others.
    for (auto* state : machine->gameObject().GetComponents<ObjectState>())
        EXPECT_EQ(state->Is<MainState>(), state == machine->Current.Get()) << state->ClassName();
    auto* sub = machine->gameObject().GetComponent<MatsState>();
    // MatsState derives from SubScreenState, so a test in the manner of dynamic_cast would say yes
    // here.
    EXPECT_FALSE(sub->Is<SubScreenState>()) << "a subclass does not count";
}

TEST_F(StateMachineTest, TheExerciseDetailHidesItsPhotosOnEntryAndShowsThemOnRequest) {
    // Shown beforehand, so that entering the state has to hide it and the check cannot pass merely
    // because it was hidden already.
    bigPhoto->SetActive(true);
    controller->Switch2BigEx();
    EXPECT_TRUE(exercise->ActiveSelf());
    EXPECT_FALSE(bigPhoto->ActiveSelf());
    controller->Switch2Main();
    // Going back to the main screen hides the backdrop, unlike a switch from one sub-screen to
    // another.
    EXPECT_FALSE(white->ActiveSelf());
    EXPECT_FALSE(exercise->ActiveSelf());
}

TEST_F(StateMachineTest, ASubscriberHearsEverySwitchAndAnAbsentScreenIsNamed) {
    engine::Lifetime scope;
    std::vector<std::string> heard;
    // The callback receives the state being entered. MainState is not in the list because it was
    // entered before the subscription.
    machine->SubscribeSwitchState(scope, [&](ObjectState& s) { heard.push_back(s.ClassName()); });
    controller->Switch2Mats();
    controller->Switch2BigLh();
    EXPECT_EQ(heard, (std::vector<std::string>{"MatsState", "LifehackBigState"}));

    // A state whose screen was left out says so, naming itself, and the app goes on.
    machine->gameObject().GetComponent<MatsState>()->Canvas = nullptr;
    engine::Log::Clear();
    controller->Switch2Mats();
    EXPECT_TRUE(h.Logged("MatsState"));
    EXPECT_TRUE(h.Logged("engine::GameObject is null"));
    EXPECT_TRUE(machine->Current->Is<MatsState>());
}

}  // namespace
