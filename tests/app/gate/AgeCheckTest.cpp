/*
 * Plays the age gate through the buttons of the test menu and checks the words it shows, the
 * digits it keeps and the screen it leads to. Each test lists the numbers to be drawn before it
 * opens the gate, because an opening takes one number and a wrong answer takes the next. The third
 * digit is the answer: there is no key to confirm it. The later tests cover an action handed to
 * the gate in place of the parents' screen, and the gate's own random numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "app/core/GameData.h"
#include "app/gate/AgeCheckController.h"
#include "app/menu/MenuStates.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "support/TestMenu.h"

using engine::GameObject;
using engine::SystemLanguage;

namespace {

// KEYS is built from CARD, so CARD has to stay defined before it.
const std::string CARD = "Menu/AgeModal/Card/";
const std::string KEYS = CARD + "Keypad/";

// The real menu: the games screen with its parents' mode button, the parents' screen behind the
// gate, and the gate over both. The gate draws the numbers `codes` lists.
struct AgeCheckTest : ::testing::Test {
    engine::testing::Harness h;
    // Taken from the front. With {472, 318} the opening shows 472 and a wrong answer brings 318;
    // once the list is empty every draw gives 555.
    std::deque<int> codes;
    // These pointers lead into the scene built in SetUp, and are of no use once a test destroys
    // the menu.
    GameObject* parents = nullptr;
    GameObject* modal = nullptr;
    StateMachineController* controller = nullptr;

    void SetUp() override {
        ASSERT_TRUE(engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n"));
        GameData::SetLanguage(SystemLanguage::English);
        AgeCheckController::RandomRange = [this](int min, int max) {
            // Holds the gate to the range it asks for. The upper bound is not itself drawn: the
            // last test accepts nothing above 998.
            EXPECT_EQ(min, 100);
            EXPECT_EQ(max, 999);
            if (codes.empty()) return 555;
            const int code = codes.front();
            codes.pop_front();
            return code;
        };
        h.Build("menu", [this](engine::Scene&) {
            auto menu = BuildTestMenu();
            parents = menu.Find<ChooseModeState>()->ChooseModeCanvas.Get();
            modal = menu.Canvas.Child("AgeModal");
            controller = &menu.Controller;
        });
        h.Step();
    }
    void TearDown() override {
        // The hook holds this fixture's address, so it must not outlive the fixture.
        AgeCheckController::RandomRange = nullptr;
        engine::Localization::SetCurrentLanguage(SystemLanguage::English);
    }

    // A failed ASSERT here or in Type leaves only the helper; the test that called it goes on.
    void OpenGate() { ASSERT_TRUE(h.Press("Menu/GameCanvas/ParentsModeButton")); }
    void Type(const std::string& digits) {
        // Adds the digit to the path, so '4' presses Menu/AgeModal/Card/Keypad/4. A key is found
        // by its object's name, not by its label.
        for (char d : digits) ASSERT_TRUE(h.Press(KEYS + d)) << d;
    }
    std::string TextOf(const std::string& path) { return h.Find(path)->GetComponent<engine::Text>()->GetText(); }
    std::string Shown() { return TextOf(CARD + "ShownCode"); }
    std::string Typed() { return TextOf(CARD + "Answer/InputField"); }
};

struct Spelled {
    int Language;
    int Code;
    std::string Words;
};

TEST_F(AgeCheckTest, TheNumberIsSpelledInTheLanguageAndTypingItOpensTheParentsScreen) {
    // The Russian rows spell all ten digits between them. The English ones leave out Three and
    // Six, which the tests below show. 100 and 998 are the ends of the range.
    const std::vector<Spelled> cases{
        {SystemLanguage::English, 472, "Four, Seven, Two"},
        {SystemLanguage::Russian, 472, "Четыре, Семь, Два"},
        {SystemLanguage::English, 905, "Nine, Zero, Five"},
        {SystemLanguage::Russian, 905, "Девять, Ноль, Пять"},
        {SystemLanguage::English, 100, "One, Zero, Zero"},
        {SystemLanguage::Russian, 998, "Девять, Девять, Восемь"},
        {SystemLanguage::Russian, 613, "Шесть, Один, Три"},
        {SystemLanguage::English, 287, "Two, Eight, Seven"},
    };
    EXPECT_FALSE(modal->ActiveSelf()) << "hidden until the button is pressed";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        // Set before the opening, since the number is spelled when it is drawn.
        GameData::SetLanguage(c.Language);
        codes = {c.Code};
        OpenGate();
        EXPECT_TRUE(modal->ActiveSelf());
        EXPECT_EQ(Shown(), c.Words);
        // For 472 this types 47, which must decide nothing yet; the 2 that follows opens the
        // parents' screen.
        Type(std::to_string(c.Code).substr(0, 2));
        EXPECT_EQ(Typed(), std::to_string(c.Code).substr(0, 2));
        EXPECT_FALSE(parents->ActiveSelf());
        Type(std::to_string(c.Code).substr(2));
        EXPECT_TRUE(parents->ActiveSelf());
        EXPECT_FALSE(modal->ActiveSelf());
        EXPECT_EQ(Typed(), "");
        // Back to the games screen, where the next row finds the button again.
        controller->Switch2Main();
    }
}

// A wrong answer says so on the card for a while, in the gate's words and the menu's language,
// clears the digits and shows a new number, which is the one to type.
TEST_F(AgeCheckTest, AWrongAnswerSaysSoForAWhileClearsTheDigitsAndShowsANewNumber) {
    struct Case {
        int Language;
        std::string Words;
        std::string NewNumber;
    };
    const std::vector<Case> cases{
        {SystemLanguage::English, "Not quite — try the new number", "Three, One, Eight"},
        {SystemLanguage::Russian, "Не то число — наберите новое", "Три, Один, Восемь"},
    };
    GameObject* prompt = h.Find(CARD + "Prompt");
    GameObject* wrong = h.Find(CARD + "WrongAnswer");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Words);
        GameData::SetLanguage(c.Language);
        h.Step();
        // 472 is shown at the opening, and 318 takes its place after the wrong answer.
        codes = {472, 318};
        OpenGate();
        EXPECT_TRUE(prompt->ActiveSelf());
        EXPECT_FALSE(wrong->ActiveSelf());
        const auto errorsBefore = h.Errors();
        // The right digits in the wrong order are still a wrong answer.
        Type("274");
        EXPECT_TRUE(modal->ActiveSelf());
        EXPECT_FALSE(parents->ActiveSelf());
        EXPECT_EQ(Typed(), "");
        EXPECT_EQ(Shown(), c.NewNumber);
        EXPECT_TRUE(wrong->ActiveSelf());
        EXPECT_FALSE(prompt->ActiveSelf()) << "the words take the prompt's place";
        EXPECT_EQ(TextOf(CARD + "WrongAnswer"), c.Words);
        // A wrong answer is an ordinary event and logs no error.
        EXPECT_EQ(h.Errors(), errorsBefore);
        // A few seconds later the card asks again as before.
        h.Advance(AgeCheckController::WRONG_SECONDS - 0.1);
        EXPECT_TRUE(wrong->ActiveSelf());
        // From 0.1 seconds before the end to 0.1 after it, so a frame's rounding cannot tip either
        // check.
        h.Advance(0.2);
        EXPECT_FALSE(wrong->ActiveSelf());
        EXPECT_TRUE(prompt->ActiveSelf());
        // The number to type is the new one; the old one is wrong now.
        Type("472");
        EXPECT_FALSE(parents->ActiveSelf());
        EXPECT_TRUE(wrong->ActiveSelf());
        // Both listed numbers are used up by now, so the wrong 472 has already brought the
        // fallback, 555.
        codes = {};
        Type("555");
        EXPECT_TRUE(parents->ActiveSelf());
        controller->Switch2Main();
        // Opened again, it asks afresh.
        OpenGate();
        // No time has passed since the last wrong answer, so it isn't the clock that put its words
        // away.
        EXPECT_FALSE(wrong->ActiveSelf());
        EXPECT_TRUE(prompt->ActiveSelf());
        ASSERT_TRUE(h.Press(CARD + "Close"));
    }
}

TEST_F(AgeCheckTest, DigitsTypedBeforeClosingCountTowardsTheNextNumber) {
    // In order: the first opening, the second one, the wrong answer 472, and the third opening.
    codes = {472, 418, 635, 690};
    OpenGate();
    Type("4");
    ASSERT_TRUE(h.Press(CARD + "Close"));
    EXPECT_FALSE(modal->ActiveSelf());
    OpenGate();
    EXPECT_EQ(Shown(), "Four, One, Eight");
    EXPECT_EQ(Typed(), "4");
    // 4 and then 7, 2 would have been the old number; the new one decides.
    Type("72");
    // The kept 4 and the new 72 make 472, judged against 418.
    EXPECT_FALSE(parents->ActiveSelf());
    EXPECT_EQ(Typed(), "");

    EXPECT_EQ(Shown(), "Six, Three, Five");
    Type("6");
    ASSERT_TRUE(h.Press(CARD + "Close"));
    OpenGate();
    EXPECT_EQ(Shown(), "Six, Nine, Zero");
    // Right only because the 6 was kept over the closing: 6 and 90 make 690.
    Type("90");
    EXPECT_TRUE(parents->ActiveSelf());
}

TEST_F(AgeCheckTest, ALanguageChangeSpellsTheNextNumberNotTheOneOnShow) {
    codes = {472, 905};
    OpenGate();
    EXPECT_EQ(Shown(), "Four, Seven, Two");
    EXPECT_EQ(TextOf(CARD + "Title"), "For grown-ups");
    GameData::SetLanguage(SystemLanguage::Russian);
    h.Step();
    // The title follows the language at once, while the number keeps the words it was drawn with.
    EXPECT_EQ(Shown(), "Four, Seven, Two");
    EXPECT_EQ(TextOf(CARD + "Title"), "Для взрослых");
    ASSERT_TRUE(h.Press(CARD + "Close"));
    OpenGate();
    EXPECT_EQ(Shown(), "Девять, Ноль, Пять");
}

TEST_F(AgeCheckTest, TheGateStopsFollowingTheLanguageWhenItGoes) {
    // Checked first, so that the empty list further down means the gate let go, not that it never
    // listened.
    EXPECT_FALSE(GameData::OnLanguageChanged.Empty());
    const auto errors = h.Errors();
    GameObject::Destroy(*h.Find("Menu"));
    h.Step();
    EXPECT_FALSE(AgeCheckController::Instance);
    EXPECT_TRUE(GameData::OnLanguageChanged.Empty());
    // A handler left behind would be called here, on an object that is gone.
    GameData::SetLanguage(SystemLanguage::Russian);
    EXPECT_EQ(h.Errors(), errors);
}

TEST_F(AgeCheckTest, AnAnswerThatIsNotANumberIsLoggedAndChangesNothingElse) {
    // A key whose label is not a digit: what the key says is what it types.
    h.Find(KEYS + "7/Label")->GetComponent<engine::Text>()->SetText("x");
    // Pressing 4, 7 and 2 now types 4x2. The gate treats it like a wrong answer, so 318 is drawn
    // next.
    codes = {472, 318};
    OpenGate();
    Type("472");
    EXPECT_TRUE(h.Logged("exception in check age: \"4x2\" is not a whole number"));
    EXPECT_FALSE(parents->ActiveSelf());
    EXPECT_TRUE(modal->ActiveSelf());
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(Shown(), "Three, One, Eight");
}

TEST_F(AgeCheckTest, AskRunsItsActionOnlyAfterACorrectAnswer) {
    auto& gate = *AgeCheckController::Instance;
    engine::Lifetime owner;
    int runs = 0;
    auto action = [&runs] { ++runs; };

    codes = {472};
    // Ask opens the gate by itself and takes a number, just as the button does.
    gate.Ask(owner, action);
    EXPECT_TRUE(modal->ActiveSelf());
    EXPECT_EQ(Shown(), "Four, Seven, Two");
    Type("472");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(modal->ActiveSelf());
    EXPECT_FALSE(parents->ActiveSelf()) << "the action goes instead of the parents' screen";

    // A wrong answer does nothing: the asked-for action still waits for the right one.
    controller->Switch2Main();
    // 472 is on show when 123 is typed; that brings 555, which is then the right answer.
    codes = {472, 555};
    gate.Ask(owner, action);
    Type("123");
    EXPECT_TRUE(modal->ActiveSelf());
    EXPECT_EQ(runs, 1);
    Type("555");
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(parents->ActiveSelf());

    struct Way {
        const char* Name;
        std::function<void()> After;  // what happens between Ask and a correct answer
    };
    // Two ways to lose the action: closing the gate and opening it again, or pressing the button
    // while it is still open. In both, Ask takes 472 and the new opening takes 555.
    const std::vector<Way> dropped{
        {"Close", [&] {
             ASSERT_TRUE(h.Press(CARD + "Close"));
             OpenGate();
         }},
        {"the parents' mode button", [&] { OpenGate(); }},
    };
    for (const auto& way : dropped) {
        SCOPED_TRACE(way.Name);
        controller->Switch2Main();
        codes = {472, 555};
        gate.Ask(owner, action);
        way.After();
        EXPECT_EQ(Shown(), "Five, Five, Five");
        Type("555");
        // Still the two runs from above.
        EXPECT_EQ(runs, 2);
        EXPECT_TRUE(parents->ActiveSelf()) << "without the action the gate leads to the parents' screen";
    }

    // An owner that is gone by the time of the answer takes its action with it.
    controller->Switch2Main();
    // Held by a pointer so that the owner can end between the question and the answer.
    auto gone = std::make_unique<engine::Lifetime>();
    codes = {};
    gate.Ask(*gone, action);
    gone.reset();
    Type("555");
    EXPECT_EQ(runs, 2);
    // The right answer closes the gate and leads nowhere: the action is gone with its owner, yet
    // the parents' screen doesn't take its place as it does after a dropped action.
    EXPECT_FALSE(modal->ActiveSelf());
    EXPECT_FALSE(parents->ActiveSelf());
}

// What the automation script does: read the words, type the number they spell.
TEST_F(AgeCheckTest, TheGatesOwnNumbersAreThreeDigitsFrom100To998ThatTheWordsSpell) {
    AgeCheckController::RandomRange = nullptr;
    const std::vector<std::string> words{"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    // Cuts the text at each comma and space and turns a word into its place in the list: "Four,
    // Seven, Two" gives 472. After the last word the end is the text's size, so the next start
    // lies past it and the loop stops. An unknown word gives "?", which fails the check for three
    // digits.
    auto spelled = [&](const std::string& text) {
        std::string digits;
        std::size_t start = 0;
        while (start <= text.size()) {
            const auto end = std::min(text.find(", ", start), text.size());
            const auto word = std::find(words.begin(), words.end(), text.substr(start, end - start));
            if (word == words.end()) return std::string("?");
            digits += char('0' + (word - words.begin()));
            start = end + 2;
        }
        return digits;
    };
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        // Pressed again without closing, the button draws a new number each time.
        OpenGate();
        const std::string digits = spelled(Shown());
        ASSERT_EQ(digits.size(), 3u) << Shown();
        const int code = std::stoi(digits);
        ASSERT_GE(code, 100);
        ASSERT_LE(code, 998);
        seen.insert(code);
    }
    // There are 899 numbers from 100 to 998, and 3000 even draws should meet about 867 of them, so
    // 800 leaves room for chance.
    EXPECT_GT(seen.size(), 800u) << "the numbers are drawn, not fixed";
    // No digit has been typed so far, so these three make up the whole answer to the last number
    // shown.
    Type(spelled(Shown()));
    EXPECT_TRUE(parents->ActiveSelf());
}

}  // namespace
