#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/GameData.h"
#include "app/exercises/ExercisesState.h"
#include "app/menu/MenuStates.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/Display.h"
#include "support/TestMenu.h"

namespace {

using engine::GameObject;

// The menu exactly as its scene builds it, drawn headless, so that frames lay out and a touch
// reaches what lies on top where it lands.
class WholeMenu : public ::testing::Test {
protected:
    WholeMenu() {
        engine::EventSystem::Reset();
        engine::Runtime::SetDriver(std::make_unique<engine::Display>(true, 1920, 1080));
        engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n");
        GameData::SetLanguage(engine::SystemLanguage::English);
    }
    ~WholeMenu() override {
        engine::Runtime::SetDriver(nullptr);
        engine::EventSystem::Reset();
    }

    void Open() {
        h.Build("menu", [this](engine::Scene&) { menu.emplace(BuildTestMenu()); });
        h.Step(2);
    }

    engine::testing::Harness h{1.0 / 60};
    std::optional<MenuContext> menu;
};

// Every state: entered, its screen is the one on show, and a touch on its Home (where a finger
// would put it) takes the child back to the games screen. Nothing of any screen's wiring is
// missing: a reference left empty fails the run with its type, component and object in the log.
TEST_F(WholeMenu, EveryStateShowsItsScreenAndHomeLeadsBackToTheGames) {
    Open();
    auto& machine = menu->Machine;
    ASSERT_TRUE(machine.Current && machine.Current->Is<MainState>());
    GameObject& games = *menu->Find<MainState>()->GameCanvas;

    struct Row {
        const char* Screen;
        std::function<void()> Enter;
    };
    const std::vector<Row> rows = {
        {"Menu/ChooseModeCanvas", [&] { machine.SwitchState<ChooseModeState>(); }},
        {"Menu/LanguageCanvas", [&] { machine.SwitchState<LanguageState>(); }},
        {"Menu/MatsCanvas", [&] { machine.SwitchState<MatsState>(); }},
        {"Menu/MatCanvas", [&] { machine.SwitchState<MatsBigState>(); }},
        {"Menu/LifehacksCanvas", [&] { machine.SwitchState<LifehacksState>(); }},
        {"Menu/LifehackCanvas", [&] { machine.SwitchState<LifehackBigState>(); }},
        {"Menu/ExerciseCanvas", [&] { machine.SwitchState<ExerciseBigState>(); }},
        {"Menu/ExercisesCanvas", [&] { machine.SwitchState<ExercisesState>(); }},
        {"Menu/ReviewCanvas", [&] { machine.SwitchState<ReviewState>(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Screen);
        row.Enter();
        h.Step(2);
        GameObject* screen = h.Find(row.Screen);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->ActiveInHierarchy());
        EXPECT_TRUE(menu->White.ActiveSelf()) << "a sub-screen stands on the cream backdrop";
        EXPECT_FALSE(games.ActiveSelf());

        // A moment later, as a child would: a touch sooner belongs to the screen before.
        h.Advance(engine::EventSystem::SETTLE_SECONDS + 0.1);
        ASSERT_TRUE(h.Touch(std::string(row.Screen) + "/Home"));
        h.Step();
        EXPECT_TRUE(machine.Current->Is<MainState>()) << machine.Current->ClassName();
        EXPECT_TRUE(games.ActiveSelf());
        EXPECT_FALSE(screen->ActiveSelf());
        EXPECT_FALSE(menu->White.ActiveSelf());
    }
    EXPECT_EQ(h.Errors(), std::vector<std::string>{});
}

// Home sits in the same place, at the same size, on every screen that has one.
TEST_F(WholeMenu, HomeIsInTheSamePlaceOnEveryScreen) {
    Open();
    const std::vector<std::string> screens = {"ChooseModeCanvas", "LanguageCanvas", "MatsCanvas",     "MatCanvas",
                                              "LifehacksCanvas",  "LifehackCanvas", "ExerciseCanvas", "ExercisesCanvas",
                                              "ReviewCanvas"};
    for (const auto& name : screens) h.Find("Menu/" + name)->SetActive(true);
    h.Step();
    const auto first = h.Find("Menu/" + screens[0] + "/Home")->GetComponent<engine::RectTransform>()->ScreenRect();
    for (const auto& name : screens) {
        const auto rect = h.Find("Menu/" + name + "/Home")->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_EQ(rect.x, first.x) << name;
        EXPECT_EQ(rect.y, first.y) << name;
        EXPECT_EQ(rect.w, first.w) << name;
        EXPECT_EQ(rect.h, first.h) << name;
    }
}

}  // namespace
