/*
 * Opens the age gate over the test menu on screens of several sizes, in both languages, and checks
 * that the card fits with its prompt and with the words for a wrong answer. The number to type is
 * chosen by the test, through the gate's static hook for random numbers, so that the longest words
 * are on show. Fingers are played as pointer events at the real places of the buttons, which shows
 * what a touch reaches when the gate lies over the menu or has only just come up. The hook, the
 * driver and the language outlive a test, so the fixture puts them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/GameData.h"
#include "app/gate/AgeCheckController.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Build.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/Display.h"
#include "support/ScreenCheck.h"
#include "support/TestMenu.h"

using engine::SystemLanguage;
namespace ui = engine::ui;

namespace {

struct Screen {
    int Width, Height;
    int Language;
    int Code;  // the longest words of the language
};

std::string NameOf(const Screen& s) {
    return std::to_string(s.Width) + "x" + std::to_string(s.Height) + (s.Language == SystemLanguage::Russian ? "_ru" : "_en");
}
// GoogleTest finds this by its name and prints a failing parameter as 1920x1080_ru rather than as
// raw bytes.
void PrintTo(const Screen& s, std::ostream* os) { *os << NameOf(s); }

// Shared by the parameterized layout test and the plain one below, so that both clean up in the
// same way.
class GateOnScreen : public ::testing::Test {
protected:
    void TearDown() override {
        // The layout test's hook holds a reference to a counter in the test's body, which is gone
        // by now; left in place, the next number drawn would write through it.
        AgeCheckController::RandomRange = nullptr;
        engine::Runtime::SetDriver(nullptr);
        engine::EventSystem::Reset();
        engine::Localization::SetCurrentLanguage(SystemLanguage::English);
    }
    engine::testing::Harness h{1.0 / 60};
};

class AgeCheckLayout : public GateOnScreen, public ::testing::WithParamInterface<Screen> {};

TEST_P(AgeCheckLayout, TheOpenGateFitsTheScreenWithKeysForAThumb) {
    const Screen screen = GetParam();
    engine::EventSystem::Reset();
    // The screen and the language are set before the menu is built, so it is laid out and worded
    // for them from its first frame.
    engine::Runtime::SetDriver(std::make_unique<engine::Display>(true, screen.Width, screen.Height));
    ASSERT_TRUE(engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n"));
    GameData::SetLanguage(screen.Language);
    int draws = 0;
    AgeCheckController::RandomRange = [code = screen.Code, &draws](int, int) {
        // Counts the numbers drawn. The gate draws one each time it opens, which later tells
        // whether it was opened twice.
        ++draws;
        return code;
    };
    h.Build("menu", [](engine::Scene&) { BuildTestMenu(); });
    h.Step();
    ASSERT_TRUE(h.Press("Menu/GameCanvas/ParentsModeButton"));
    // One digit stands in the answer field while the layout is checked, and it is also the first
    // digit of the wrong answer below.
    ASSERT_TRUE(h.Press("Menu/AgeModal/Card/Keypad/4"));
    h.Step(2);

    auto* modal = h.Find("Menu/AgeModal");
    ASSERT_TRUE(modal && modal->ActiveSelf());
    EXPECT_EQ(ScreenProblems(*modal), std::vector<std::string>{});
    SaveScreenshotIfAsked("age_check_" + NameOf(screen));

    // The dimmed menu takes the touches meant for what lies under it, a while after the gate
    // came up too.
    h.Advance(engine::EventSystem::SETTLE_SECONDS + 0.1);
    const auto corner = h.Find("Menu/GameCanvas/ParentsModeButton")->GetComponent<engine::RectTransform>()->ScreenRect();
    engine::EventSystem::PointerDown(1, corner.Center());
    engine::EventSystem::PointerUp(1, corner.Center());
    h.Step();
    // A touch that got through would open the gate again and make this 2.
    EXPECT_EQ(draws, 1) << "the parents' mode button was pressed through the gate";

    // A wrong answer's words fit where the prompt was.
    ASSERT_TRUE(h.Press("Menu/AgeModal/Card/Keypad/4"));
    // With the 4 from the start this makes 444, which is none of the codes listed below, so the
    // answer is wrong on every screen.
    ASSERT_TRUE(h.Press("Menu/AgeModal/Card/Keypad/4"));
    h.Step(2);
    ASSERT_TRUE(h.Find("Menu/AgeModal/Card/WrongAnswer")->ActiveSelf());
    EXPECT_EQ(ScreenProblems(*modal), std::vector<std::string>{});
    SaveScreenshotIfAsked("age_check_wrong_" + NameOf(screen));
}

// The keys take no press from a finger that was on its way when the gate came up: a tap on a
// key sooner than a grown-up could have read it types nothing, a tap a moment later does.
TEST_F(GateOnScreen, AKeyTappedAsTheGateComesUpTypesNothing) {
    engine::EventSystem::Reset();
    engine::Runtime::SetDriver(std::make_unique<engine::Display>(true, 1920, 1080));
    ASSERT_TRUE(engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n"));
    h.Build("menu", [](engine::Scene&) { BuildTestMenu(); });
    h.Step();
    const auto centre = [&](const std::string& path) {
        return h.Find(path)->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    };
    const auto tap = [](engine::Vec2 at) {
        engine::EventSystem::PointerDown(1, at);
        engine::EventSystem::PointerUp(1, at);
    };
    tap(centre("Menu/GameCanvas/ParentsModeButton"));
    h.Step();
    ASSERT_TRUE(h.Find("Menu/AgeModal")->ActiveSelf());
    auto& typed = *h.Find("Menu/AgeModal/Card/Answer/InputField")->GetComponent<engine::Text>();
    const auto key = centre("Menu/AgeModal/Card/Keypad/5");
    // Two taps, one frame and then about 0.12 seconds after the gate came up, both have to fall
    // within SETTLE_SECONDS.
    tap(key);
    h.Advance(0.1);
    tap(key);
    EXPECT_EQ(typed.GetText(), "");
    h.Advance(engine::EventSystem::SETTLE_SECONDS);
    tap(key);
    // A single 5: the early taps were dropped, not kept for later.
    EXPECT_EQ(typed.GetText(), "5");
}

// Each code is made only of its language's longest digit words: five letters in English (Three,
// Seven, Eight), six in Russian. So 777 takes 19 characters with its commas and spaces, and 888
// takes 22. A new code must not be 444, the answer typed as wrong.
INSTANTIATE_TEST_SUITE_P(Screens, AgeCheckLayout,
                         ::testing::Values(Screen{1920, 1080, SystemLanguage::English, 777},
                                           Screen{1920, 1080, SystemLanguage::Russian, 888},
                                           Screen{960, 540, SystemLanguage::English, 777},
                                           Screen{960, 540, SystemLanguage::Russian, 888},
                                           Screen{2400, 1080, SystemLanguage::Russian, 448},
                                           Screen{1024, 768, SystemLanguage::English, 373}),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
