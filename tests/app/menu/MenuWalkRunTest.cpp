/*
 * Starts the real program without a window against a local demo server and walks through its menu
 * with text commands, then compares the state changes in its log with an expected list. MenuWalk
 * wraps the session: Do sends a command, Ask also reads one line of answer, and Tree and PassGate
 * are built on these. Commands and answers share one ordered stream, so each printed line must be
 * read by the call that caused it. The log is examined only after the program has been told to
 * quit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/AppSession.h"
#include "support/DemoServer.h"
#include "support/RunApp.h"

namespace {

// The program with the demo content, driven as another program would drive it: it reads the
// gate's number off the screen and types it.
class MenuWalk {
public:
    // The data folder is also where the program writes the log that the tests read at the end.
    MenuWalk(const DemoServer& server, const std::filesystem::path& data)
        : _session({"--headless", "--size", "1280x720", "--data-dir", data.string(), "--server", server.Base(), "--script", "-"}) {}

    // Reads nothing back, so it suits only commands that print nothing: a line left unread would
    // be taken as the answer to the next Ask.
    void Do(const std::string& command) { _session.Send(command); }
    // Prints of the program come back in order; an answer is the next line.
    std::string Ask(const std::string& command) {
        _session.Send(command);
        // When no line comes, the placeholder makes the comparison in the test fail with readable
        // words.
        return _session.ReadLine().value_or("<no answer>");
    }
    // The length of a printed tree is not known in advance, so a second command marks its end: no
    // object is called __end__, and asking whether it is active prints no. An object whose own
    // line read exactly no would cut the list short.
    std::vector<std::string> Tree(const std::string& path) {
        _session.Send("print-tree \"" + path + "\" 1");
        _session.Send("print-active __end__");
        std::vector<std::string> lines;
        // Also stops when the session has no more lines to give, so a program that has ended does
        // not keep the loop running.
        for (auto line = _session.ReadLine(); line && *line != "no"; line = _session.ReadLine()) lines.push_back(*line);
        return lines;
    }
    // The first card a list shows.
    std::string FirstUnder(const std::string& path) {
        const auto lines = Tree(path);
        return lines.size() > 1 ? lines[1] : "<empty " + path + ">";
    }
    // Reads the words off the gate and clicks the matching keys. For the text Three, Zero, Seven
    // the split at commas gives three words, the leading blanks are cut, and the keys 3, 0 and 7
    // are clicked in that order.
    void PassGate() {
        Do("wait-active AgeModal");
        const std::string words = Ask("print-text Menu/AgeModal/Card/ShownCode");
        // Holds the words of both languages, so the same call works before and after the menu
        // changes its language.
        static const std::map<std::string, int> digit = {
            {"Zero", 0}, {"One", 1}, {"Two", 2},   {"Three", 3},  {"Four", 4},   {"Five", 5},   {"Six", 6},
            {"Seven", 7}, {"Eight", 8}, {"Nine", 9}, {"Ноль", 0},   {"Один", 1},   {"Два", 2},    {"Три", 3},
            {"Четыре", 4}, {"Пять", 5}, {"Шесть", 6}, {"Семь", 7},  {"Восемь", 8}, {"Девять", 9},
        };
        std::stringstream in(words);
        std::string word;
        int typed = 0;
        while (std::getline(in, word, ',')) {
            // If a piece is all blanks, nothing is found, the whole piece is erased, and the
            // lookup below reports an empty word.
            word.erase(0, word.find_first_not_of(' '));
            auto it = digit.find(word);
            // Being fatal, this leaves PassGate at the first unknown word, but the test that
            // called it carries on.
            ASSERT_NE(it, digit.end()) << "\"" << word << "\" in \"" << words << "\"";
            Do("click Menu/AgeModal/Card/Keypad/" + std::to_string(it->second));
            ++typed;
        }
        EXPECT_EQ(typed, 3) << words;
    }
    // Must be the last use of the session. The exit code is returned, and the callers expect 0.
    int End() {
        _session.Send("quit");
        return _session.Finish(30);
    }
    // Printed when the exit code is wrong, to show what the program complained about.
    const std::string& Err() const { return _session.Err(); }

private:
    AppSession _session;
};

// One line per transition, so that a failure shows the whole sequence and where it differs.
std::string Transitions(const std::filesystem::path& log) {
    // A log that cannot be opened gives an empty string, which then differs from any expected
    // sequence.
    std::ifstream in(log);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (auto at = line.find("[StateMachine] "); at != std::string::npos) out += line.substr(at + 15) + "\n";
    return out;
}

// Ends every line with a line break, exactly as Transitions does, so that the two strings can be
// compared directly.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

// A missing log also gives false. The tests that expect false therefore depend on the comparison
// of transitions beside them, which fails without a log.
bool Logged(const std::filesystem::path& log, const std::string& text) {
    std::ifstream in(log);
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
}

TEST(MenuWalkRun, EveryScreenAndBackInBothLanguagesWithTheGateBeforeTheGrownUpsThings) {
    DemoServer server;
    // Without a port there is no server to load content from, and every later wait would fail for
    // that reason alone.
    ASSERT_GT(server.Port(), 0);
    const auto dir = FreshDir("menu-walk");
    {
        // The inner block ends the session before the log is read.
        MenuWalk app(server, dir);
        app.Do("wait-active LanguageScreen 20");
        app.Do("click EN");
        // The scene being current does not yet mean that its first state was entered, so the log
        // line is awaited as well before anything is clicked.
        app.Do("wait-scene menu 30");
        app.Do("wait-log \"OnEnterState MainState\"");

        // The mats, a mat and back.
        app.Do("click Menu/GameCanvas/Mats");
        app.Do("wait-active MatsCanvas");
        // The card's name comes from the content, so it is read from the running program and
        // quoted in case it contains blanks.
        app.Do("click \"" + app.FirstUnder("Menu/MatsCanvas/Panel/MatList/Viewport/MatContent") + "\"");
        app.Do("wait-active MatCanvas");
        app.Do("click Menu/MatCanvas/Back");
        app.Do("wait-active MatsCanvas");
        app.Do("click Menu/MatsCanvas/Home");
        app.Do("wait-active GameCanvas");

        // The language already chosen only returns.
        app.Do("click Menu/GameCanvas/Language");
        app.Do("wait-active LanguageCanvas");
        app.Do("click Menu/LanguageCanvas/Body/Card/EN");
        app.Do("wait-active GameCanvas");

        // A grown-ups' link on the games screen asks for the gate first, then opens.
        app.Do("click Menu/GameCanvas/GrownUps/Links/VKLink");
        // Asked right after the click and before PassGate, to show that the gate came up and not
        // the link.
        EXPECT_EQ(app.Ask("print-active AgeModal"), "yes");
        app.PassGate();
        // In a headless run the link is only logged, and this line is the proof that it was
        // reached after the gate.
        app.Do("wait-log \"Links: headless run, not opening https://vk.com\"");
        EXPECT_EQ(app.Ask("print-active GameCanvas"), "yes") << "the link's gate does not lead to the parents' screen";

        // The parents' screen: its about panel, the tips, one tip, an exercise, the player, the form.
        app.Do("click Menu/GameCanvas/ParentsModeButton");
        app.PassGate();
        app.Do("wait-active ChooseModeCanvas");
        app.Do("click Menu/ChooseModeCanvas/About");
        app.Do("wait-active AboutCanvas");
        app.Do("click CloseAbout");
        app.Do("click Menu/ChooseModeCanvas/Lifehacks");
        app.Do("wait-active LifehacksCanvas");
        app.Do("click \"" + app.FirstUnder("Menu/LifehacksCanvas/Panel/LifehackList/Viewport/LifehackContent/LifehackPanel") + "\"");
        app.Do("wait-active LifehackCanvas");
        app.Do("click Menu/LifehackCanvas/Back");
        app.Do("wait-active LifehacksCanvas");
        app.Do("click Menu/LifehacksCanvas/Back");
        app.Do("wait-active ChooseModeCanvas");
        app.Do("click \"" + app.FirstUnder("Menu/ChooseModeCanvas/ExerciseList/ExList/Viewport/ExContent/ExPanel") + "\"");
        app.Do("wait-active ExerciseCanvas");
        // Back from an exercise returns to the list it was chosen from.
        app.Do("click Menu/ExerciseCanvas/Back");
        app.Do("wait-active ChooseModeCanvas");
        // The walk never waits for this canvas before this point, so the check catches a player
        // opened by mistake on the way back.
        EXPECT_EQ(app.Ask("print-active Menu/ExercisesCanvas"), "no") << "Back from an exercise starts no video";
        app.Do("click Menu/ChooseModeCanvas/Exercises");
        app.Do("wait-active ExercisesCanvas");
        app.Do("click Menu/ExercisesCanvas/Home");
        app.Do("wait-active GameCanvas");
        app.Do("click Menu/GameCanvas/ParentsModeButton");
        // The gate was passed earlier in the same run, yet going back through the games screen
        // asks for it again.
        app.PassGate();
        app.Do("click Menu/ChooseModeCanvas/ReviewButton");
        app.Do("wait-active ReviewCanvas");
        app.Do("click Menu/ReviewCanvas/Back");
        app.Do("wait-active ChooseModeCanvas");
        app.Do("click Menu/ChooseModeCanvas/Home");
        app.Do("wait-active GameCanvas");

        // Another language reloads the content and comes back to a Russian menu.
        app.Do("click Menu/GameCanvas/Language");
        app.Do("click Menu/LanguageCanvas/Body/Card/RU");
        // The scene being left is also called menu, so waiting for menu at once could be satisfied
        // by the old one. Seeing Downloading first makes sure that the next wait means the
        // reloaded menu.
        app.Do("wait-scene Downloading");
        app.Do("wait-scene menu 30");
        app.Do("wait-active GameCanvas");
        app.Do("click Menu/GameCanvas/ParentsModeButton");
        app.PassGate();
        app.Do("wait-active ChooseModeCanvas");
        // The title proves that the reloaded menu shows Russian texts, not merely that the setting
        // changed.
        EXPECT_EQ(app.Ask("print-text Menu/ChooseModeCanvas/Title"), "Для родителей");
        EXPECT_EQ(app.End(), 0) << app.Err();
    }
    const auto log = dir / "zavikom.log";
    // The comparison is exact, so an extra state entered in passing fails as much as a missing
    // one. The gate and the about panel leave no lines here because they are panels and not
    // states: passing the gate for the link falls between two lines of the list without adding
    // any.
    EXPECT_EQ(Transitions(log), Lines({
                                    "OnEnterState MainState",
                                    "OnExitState MainState", "OnEnterState MatsState",
                                    "OnExitState MatsState", "OnEnterState MatsBigState",
                                    "OnExitState MatsBigState", "OnEnterState MatsState",
                                    "OnExitState MatsState", "OnEnterState MainState",
                                    "OnExitState MainState", "OnEnterState LanguageState",
                                    "OnExitState LanguageState", "OnEnterState MainState",
                                    "OnExitState MainState", "OnEnterState ChooseModeState",
                                    "OnExitState ChooseModeState", "OnEnterState LifehacksState",
                                    "OnExitState LifehacksState", "OnEnterState LifehackBigState",
                                    "OnExitState LifehackBigState", "OnEnterState LifehacksState",
                                    "OnExitState LifehacksState", "OnEnterState ChooseModeState",
                                    "OnExitState ChooseModeState", "OnEnterState ExerciseBigState",
                                    "OnExitState ExerciseBigState", "OnEnterState ChooseModeState",
                                    "OnExitState ChooseModeState", "OnEnterState ExercisesState",
                                    "OnExitState ExercisesState", "OnEnterState MainState",
                                    "OnExitState MainState", "OnEnterState ChooseModeState",
                                    "OnExitState ChooseModeState", "OnEnterState ReviewState",
                                    "OnExitState ReviewState", "OnEnterState ChooseModeState",
                                    "OnExitState ChooseModeState", "OnEnterState MainState",
                                    "OnExitState MainState", "OnEnterState LanguageState",
                                    // The new language reloads the menu, which starts anew.
                                    "OnEnterState MainState",
                                    "OnExitState MainState", "OnEnterState ChooseModeState",
                                }));
    EXPECT_FALSE(Logged(log, "is null")) << "every reference of the menu is set";
    // Reached even after failed checks, because those made in this test once the folder exists are
    // not fatal to it.
    std::filesystem::remove_all(dir);
}

// A double click on a button that opens a screen or a panel opens it, and its second press,
// which lands on the new screen before a child could have seen it, presses nothing there; a
// press a moment later is taken. Every way into a screen of the menu, and the panels.
TEST(MenuWalkRun, TheSecondPressOfADoubleClickPressesNothingOnTheScreenItOpened) {
    // Uses a server and a data folder of its own, so the language screen of a first start appears
    // again and the log holds only this walk.
    DemoServer server;
    ASSERT_GT(server.Port(), 0);
    const auto dir = FreshDir("menu-double");
    {
        MenuWalk app(server, dir);
        app.Do("wait-active LanguageScreen 20");
        app.Do("click EN");
        app.Do("wait-scene menu 30");
        app.Do("wait-log \"OnEnterState MainState\"");

        // A double click on PATH (its first press once PATH has been up long enough to be seen)
        // shows SHOWN.
        auto twice = [&](const std::string& path, const std::string& shown, const char* gap = "0.08") {
            // The short default gap is meant for a second press that must be ignored; the last
            // call passes 0.9 for one that must count.
            app.Do("double-click \"" + path + "\" " + gap);
            // Asked without a wait. Had the second press hit a card or a button on the new screen,
            // SHOWN would probably have given way to another screen and the answer would be no.
            const std::string answer = app.Ask("print-active " + shown);
            EXPECT_EQ(answer, "yes") << "a double click on " << path << " does not show " << shown;
            // The result goes back to the caller, whose fatal assertion ends the walk: each later
            // path relies on the screen before it.
            return answer == "yes";
        };
        // The gate shows the digits entered so far in this field, so an empty text means that no
        // key of the keypad took the second press.
        const auto typed = [&] { return app.Ask("print-text Menu/AgeModal/Card/Answer/InputField"); };

        ASSERT_TRUE(twice("Menu/GameCanvas/Mats", "MatsCanvas"));
        // The card is looked up before the double click, while the list of mats is still the
        // screen on show.
        ASSERT_TRUE(twice(app.FirstUnder("Menu/MatsCanvas/Panel/MatList/Viewport/MatContent"), "MatCanvas"));
        ASSERT_TRUE(twice("Menu/MatCanvas/Back", "MatsCanvas"));
        ASSERT_TRUE(twice("Menu/MatsCanvas/Home", "GameCanvas"));
        ASSERT_TRUE(twice("Menu/GameCanvas/Language", "LanguageCanvas"));
        // Leaves through Home and not through a language button, so no reload starts and the log
        // stays one unbroken run of the same menu.
        ASSERT_TRUE(twice("Menu/LanguageCanvas/Home", "GameCanvas"));
        ASSERT_TRUE(twice("Menu/GameCanvas/SettingsButton", "Menu/Settings"));
        app.Do("click Menu/Settings/Card/Close");

        // The gate's keys take nothing from the press that opened it.
        ASSERT_TRUE(twice("Menu/GameCanvas/GrownUps/Links/ReviewButton", "AgeModal"));
        // Checked before the gate is closed, while a digit entered by mistake would still be
        // visible.
        EXPECT_EQ(typed(), "");
        app.Do("click Menu/AgeModal/Card/Close");
        ASSERT_TRUE(twice("Menu/GameCanvas/ParentsModeButton", "AgeModal"));
        EXPECT_EQ(typed(), "");
        // Also shows that single clicks on the keypad are taken once the gate is up.
        app.PassGate();
        app.Do("wait-active ChooseModeCanvas");

        ASSERT_TRUE(twice("Menu/ChooseModeCanvas/Lifehacks", "LifehacksCanvas"));
        const std::string lifehacks = "Menu/LifehacksCanvas/Panel/LifehackList/Viewport/LifehackContent/LifehackPanel";
        ASSERT_TRUE(twice(app.FirstUnder(lifehacks), "LifehackCanvas"));
        ASSERT_TRUE(twice("Menu/LifehackCanvas/Back", "LifehacksCanvas"));
        ASSERT_TRUE(twice("Menu/LifehacksCanvas/Back", "ChooseModeCanvas"));
        ASSERT_TRUE(twice("Menu/ChooseModeCanvas/About", "AboutCanvas"));
        app.Do("click CloseAbout");
        ASSERT_TRUE(twice("Menu/ChooseModeCanvas/Share", "Menu/SharePanel"));
        app.Do("click Menu/SharePanel/Card/Close");
        const std::string exercises = "Menu/ChooseModeCanvas/ExerciseList/ExList/Viewport/ExContent/ExPanel";
        ASSERT_TRUE(twice(app.FirstUnder(exercises), "ExerciseCanvas"));
        // The button depends on how many pictures the first exercise has, so the photo panel is
        // tried only when the button is there.
        if (app.Ask("print-active Menu/ExerciseCanvas/Body/MorePics") == "yes") {
            ASSERT_TRUE(twice("Menu/ExerciseCanvas/Body/MorePics", "BigPhotoCanvas"));
            app.Do("click Menu/BigPhotoCanvas/CloseMorePics");
        }
        ASSERT_TRUE(twice("Menu/ExerciseCanvas/Back", "ChooseModeCanvas"));
        ASSERT_TRUE(twice("Menu/ChooseModeCanvas/ReviewButton", "ReviewCanvas"));
        ASSERT_TRUE(twice("Menu/ReviewCanvas/Back", "ChooseModeCanvas"));
        ASSERT_TRUE(twice("Menu/ChooseModeCanvas/Exercises", "ExercisesCanvas"));
        ASSERT_TRUE(twice("Menu/ExercisesCanvas/Home", "GameCanvas"));

        // Two deliberate presses, the second well after the mats came up: both are taken.
        ASSERT_TRUE(twice("Menu/GameCanvas/Mats", "MatCanvas", "0.9"));
        EXPECT_EQ(app.End(), 0) << app.Err();
    }
    const auto log = dir / "zavikom.log";
    // Catches what the question after each double click could miss, such as a state entered and
    // left again between two commands. The settings, share, photo and about panels add no lines,
    // and the two last entries come from the slow pair of presses.
    EXPECT_EQ(Transitions(log), Lines({
                                    "OnEnterState MainState",
                                    "OnExitState MainState", "OnEnterState MatsState",
                                    "OnExitState MatsState", "OnEnterState MatsBigState",
                                    "OnExitState MatsBigState", "OnEnterState MatsState",
                                    "OnExitState MatsState", "OnEnterState MainState",
                                    "OnExitState MainState", "OnEnterState LanguageState",
                                    "OnExitState LanguageState", "OnEnterState MainState",
                                    "OnExitState MainState", "OnEnterState ChooseModeState",
                                    "OnExitState ChooseModeState", "OnEnterState LifehacksState",
                                    "OnExitState LifehacksState", "OnEnterState LifehackBigState",
                                    "OnExitState LifehackBigState", "OnEnterState LifehacksState",
                                    "OnExitState LifehacksState", "OnEnterState ChooseModeState",
                                    "OnExitState ChooseModeState", "OnEnterState ExerciseBigState",
                                    "OnExitState ExerciseBigState", "OnEnterState ChooseModeState",
                                    "OnExitState ChooseModeState", "OnEnterState ReviewState",
                                    "OnExitState ReviewState", "OnEnterState ChooseModeState",
                                    "OnExitState ChooseModeState", "OnEnterState ExercisesState",
                                    "OnExitState ExercisesState", "OnEnterState MainState",
                                    "OnExitState MainState", "OnEnterState MatsState",
                                    "OnExitState MatsState", "OnEnterState MatsBigState",
                                }));
    EXPECT_FALSE(Logged(log, "not opening")) << "no link was opened by a second press";
    // A fatal assertion above returns before this line, so after such a failure the folder and its
    // log remain to be looked at.
    std::filesystem::remove_all(dir);
}

}  // namespace
