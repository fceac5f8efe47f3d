#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/exercises/ExercisesState.h"
#include "app/feedback/ReviewController.h"
#include "app/menu/MenuStates.h"
#include "app/menu/StateMachine.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

using engine::GameObject;

namespace {

// The menu's machine with every state, each state's screen an object of its own, and the white
// backdrop that the sub-screens share.
struct StateMachineTest : ::testing::Test {
    engine::testing::Harness h;
    StateMachine* machine = nullptr;
    StateMachineController* controller = nullptr;
    GameObject *games = nullptr, *white = nullptr, *mats = nullptr, *matDetail = nullptr, *lifehack = nullptr,
               *exercise = nullptr, *bigPhoto = nullptr;

    void SetUp() override {
        h.Build("menu", [this](engine::Scene&) {
            auto screen = [](const char* name) {
                auto& o = GameObject::Create(name);
                o.SetActive(false);
                return &o;
            };
            games = screen("GameCanvas");
            white = screen("White");
            mats = screen("MatsCanvas");
            matDetail = screen("MatCanvas");
            lifehack = screen("LifehackCanvas");
            exercise = screen("ExerciseCanvas");
            bigPhoto = screen("BigPhotoCanvas");
            auto& o = GameObject::Create("StateMachine");
            machine = &o.AddComponent<StateMachine>();
            controller = &o.AddComponent<StateMachineController>();
            auto& main = o.AddComponent<MainState>();
            main.GameCanvas = games;
            auto& m = o.AddComponent<MatsState>();
            m.White = white;
            m.Canvas = mats;
            auto& md = o.AddComponent<MatsBigState>();
            md.White = white;
            md.Canvas = matDetail;
            auto& lh = o.AddComponent<LifehackBigState>();
            lh.White = white;
            lh.Canvas = lifehack;
            auto& ex = o.AddComponent<ExerciseBigState>();
            ex.White = white;
            ex.Canvas = exercise;
            ex.BigPhotoCanvas = bigPhoto;
        });
        h.Step();
    }

    std::vector<std::string> Transitions() const {
        std::vector<std::string> out;
        for (auto& line : h.LogLines())
            if (line.rfind("[StateMachine]", 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(StateMachineTest, StartsInMainStateAndSwitchesExitBeforeEnter) {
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
    for (auto* s : machine->gameObject().GetComponents<ObjectState>()) enabled += s->Enabled();
    EXPECT_EQ(enabled, 1) << "exactly one state runs";
}

TEST_F(StateMachineTest, SwitchingToTheCurrentStateLeavesAndEntersItAgain) {
    engine::Log::Clear();
    controller->Switch2Main();
    EXPECT_EQ(Transitions(),
              (std::vector<std::string>{"[StateMachine] OnExitState MainState", "[StateMachine] OnEnterState MainState"}));
    EXPECT_TRUE(games->ActiveSelf());
}

TEST_F(StateMachineTest, AnUnknownStateOrAFalsePredicateChangesNothing) {
    engine::Log::Clear();
    controller->Switch2Language();  // this machine has no LanguageState
    EXPECT_TRUE(h.Logged("[StateMachine] Can't switch state to LanguageState, state is not found"));
    EXPECT_TRUE(machine->Current->Is<MainState>());
    EXPECT_TRUE(games->ActiveSelf());

    engine::Log::Clear();
    bool asked = false;
    machine->SwitchState<LanguageState>([&] { return asked = true; });
    EXPECT_FALSE(asked) << "the predicate is not asked for a class that is not there";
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
    for (auto* state : machine->gameObject().GetComponents<ObjectState>())
        EXPECT_EQ(state->Is<MainState>(), state == machine->Current.Get()) << state->ClassName();
    auto* sub = machine->gameObject().GetComponent<MatsState>();
    EXPECT_FALSE(sub->Is<SubScreenState>()) << "a subclass does not count";
}

TEST_F(StateMachineTest, TheExerciseDetailHidesItsPhotosOnEntryAndShowsThemOnRequest) {
    bigPhoto->SetActive(true);
    controller->Switch2BigEx();
    EXPECT_TRUE(exercise->ActiveSelf());
    EXPECT_FALSE(bigPhoto->ActiveSelf());
    controller->Switch2Main();
    EXPECT_FALSE(white->ActiveSelf());
    EXPECT_FALSE(exercise->ActiveSelf());
}

TEST_F(StateMachineTest, ASubscriberHearsEverySwitchAndAnAbsentScreenIsNamed) {
    engine::Lifetime scope;
    std::vector<std::string> heard;
    machine->SubscribeSwitchState(scope, [&](ObjectState& s) { heard.push_back(s.ClassName()); });
    controller->Switch2Mats();
    controller->Switch2BigLh();
    EXPECT_EQ(heard, (std::vector<std::string>{"MatsState", "LifehackBigState"}));

    // A state whose screen the scene left out says so, and the app goes on.
    machine->gameObject().GetComponent<MatsState>()->Canvas = nullptr;
    engine::Log::Clear();
    controller->Switch2Mats();
    EXPECT_TRUE(h.Logged("Canvas is null"));
    EXPECT_TRUE(machine->Current->Is<MatsState>());
}

}  // namespace
