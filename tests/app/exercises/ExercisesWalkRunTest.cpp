/*
 * Runs the program headless with an exercise video made for the test and plays a parent's visit to
 * the exercise player. The assets are written first; then the program starts against a DemoServer
 * and gets script commands one by one, through Do for commands that print nothing and Ask for
 * those that answer with a line. Waits between the clicks keep the script in step with the
 * screens. The program's log is read only after the program has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/json/Json.h"
#include "support/AppSession.h"
#include "support/DemoServer.h"
#include "support/RunApp.h"
#include "tests/engine/audio/MediaFiles.h"

namespace {

// STEPS and CONTROLS end in a slash, so a child's name is appended as it stands (STEPS +
// "squats"); PLAYER does not, and its users add the slash.
constexpr const char* PLAYER = "Menu/ExercisesCanvas";
constexpr const char* STEPS = "Menu/ExercisesCanvas/Body/StepsPanel/Steps/Viewport/Content/";
constexpr const char* CONTROLS = "Menu/ExercisesCanvas/Body/VideoFrame/Bar/Controls/";

// An exercise video of its own for the program: a 20 s clip and four steps, in the layout of
// the app's assets.
void WriteVideo(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "video");
    ASSERT_TRUE(media_files::MakeClockVideo(dir / "video/clock.mp4", 20));
    // The title's number matches the gap to the next step's start: in English march has 4 - 0 = 4
    // s and squats 15 - 9 = 6 s, the "0.04" and "0.06" that the test reads. Changing a time here
    // changes those texts.
    const engine::Json steps = {
        {"video", {{"en", "video/clock.mp4"}, {"ru", "video/clock.mp4"}}},
        {"steps",
         {{{"id", "march"}, {"title", {{"en", "March {0}"}, {"ru", "Шагаем {0}"}}}, {"time", {{"en", 0}, {"ru", 0}}}},
          {{"id", "arms"}, {"title", {{"en", "Arms {0}"}, {"ru", "Руки {0}"}}}, {"time", {{"en", 4}, {"ru", 5}}}},
          {{"id", "squats"}, {"title", {{"en", "Squats {0}"}, {"ru", "Приседания {0}"}}}, {"time", {{"en", 9}, {"ru", 10}}}},
          {{"id", "jumps"}, {"title", {{"en", "Jumps {0}"}, {"ru", "Прыжки {0}"}}}, {"time", {{"en", 15}, {"ru", 16}}}}}},
    };
    std::ofstream(dir / "video/steps.json") << steps.dump();
}

class Walk {
public:
    Walk(const DemoServer& server, const std::filesystem::path& data, const std::filesystem::path& videos)
        : _session({"--headless", "--size", "1280x720", "--data-dir", data.string(), "--server", server.Base(), "--script",
                    "-", "--video-dir", videos.string()}) {}

    void Do(const std::string& command) { _session.Send(command); }
    std::string Ask(const std::string& command) {
        // One line is read for one command, so a command that prints nothing must go through Do.
        // The fallback text makes a missing answer fail the comparison with something readable.
        _session.Send(command);
        return _session.ReadLine().value_or("<no answer>");
    }
    // Reads the gate's number off the screen and types it.
    void PassGate() {
        Do("wait-active AgeModal");
        const std::string words = Ask("print-text Menu/AgeModal/Card/ShownCode");
        static const std::map<std::string, int> digit = {
            {"Zero", 0},   {"One", 1},   {"Two", 2},   {"Three", 3},   {"Four", 4},   {"Five", 5},   {"Six", 6},
            {"Seven", 7},  {"Eight", 8}, {"Nine", 9},  {"Ноль", 0},    {"Один", 1},   {"Два", 2},    {"Три", 3},
            {"Четыре", 4}, {"Пять", 5},  {"Шесть", 6}, {"Семь", 7},    {"Восемь", 8}, {"Девять", 9},
        };
        std::stringstream in(words);
        for (std::string word; std::getline(in, word, ',');) {
            // The words come separated by commas: "One, Two" splits into "One" and " Two", and the
            // leading space has to go before the lookup.
            word.erase(0, word.find_first_not_of(' '));
            auto it = digit.find(word);
            // A failed ASSERT returns from PassGate alone; the test body goes on and fails at a
            // later step too.
            ASSERT_NE(it, digit.end()) << "\"" << word << "\" in \"" << words << "\"";
            Do("click Menu/AgeModal/Card/Keypad/" + std::to_string(it->second));
        }
    }
    int End() {
        _session.Send("quit");
        return _session.Finish(30);
    }
    const std::string& Err() const { return _session.Err(); }

private:
    AppSession _session;
};

// From the parents' screen into the player, a jump to the third step, a pause, and home: the
// menu's music, silent in the player, comes back at the volume the settings keep.
TEST(ExercisesWalkRun, ThroughTheGateToTheThirdStepPausedAndHomeWithTheMusicBack) {
    DemoServer server;
    ASSERT_GT(server.Port(), 0);
    const auto dir = FreshDir("exercises-walk");
    WriteVideo(dir / "assets");
    {
        // The block ends the session before the data folder is read and removed; the server,
        // declared outside it, outlives the program.
        Walk app(server, dir / "data", dir / "assets");
        app.Do("wait-active LanguageScreen 20");
        app.Do("click EN");
        app.Do("wait-scene menu 30");
        app.Do("wait-log \"OnEnterState MainState\"");
        // The music a little lower than full, as a parent may have set it.
        app.Do("click Menu/GameCanvas/SettingsButton");
        app.Do("wait-active Settings");
        app.Do("set-slider Menu/Settings/Card/MusicVolumeRow/MusicVolume 0.6");
        app.Do("click Menu/Settings/Card/Close");
        EXPECT_EQ(app.Ask("print-volume Menu/Sound/Music"), "0.60");

        app.Do("click Menu/GameCanvas/ParentsModeButton");
        app.PassGate();
        app.Do("wait-active ChooseModeCanvas");
        app.Do("click Menu/ChooseModeCanvas/Exercises");
        app.Do("wait-active " + std::string(PLAYER));
        app.Do("wait-log \"Video: prepared\"");
        app.Do("wait 0.3");
        // Silent, though the setting is 0.60. The same object is asked again after Home, to show
        // that the volume returns to the set value and not to full.
        EXPECT_EQ(app.Ask("print-volume Menu/Sound/Music"), "0.00");
        EXPECT_EQ(app.Ask("print-text " + std::string(PLAYER) + "/Body/VideoFrame/Bar/TitleVideo"), "0.04 / March");

        app.Do("click " + std::string(STEPS) + "squats");
        app.Do("wait 0.6");
        EXPECT_EQ(app.Ask("print-text " + std::string(PLAYER) + "/Body/VideoFrame/Bar/TitleVideo"), "0.06 / Squats");
        EXPECT_EQ(app.Ask("print-active " + std::string(CONTROLS) + "Pause"), "yes");
        app.Do("click " + std::string(CONTROLS) + "Pause");
        app.Do("wait 0.3");
        // The two buttons take each other's place, so both are asked: Play alone could be shown
        // beside Pause.
        EXPECT_EQ(app.Ask("print-active " + std::string(CONTROLS) + "Play"), "yes");
        EXPECT_EQ(app.Ask("print-active " + std::string(CONTROLS) + "Pause"), "no");

        app.Do("click " + std::string(PLAYER) + "/Home");
        app.Do("wait-active GameCanvas");
        EXPECT_EQ(app.Ask("print-active " + std::string(PLAYER)), "no");
        EXPECT_EQ(app.Ask("print-volume Menu/Sound/Music"), "0.60");
        EXPECT_EQ(app.End(), 0) << app.Err();
    }
    std::ifstream in(dir / "data" / "zavikom.log");
    std::stringstream log;
    log << in.rdbuf();
    // Shows that leaving by Home went through the state's exit, not just that the canvas was
    // hidden.
    EXPECT_NE(log.str().find("OnExitState ExercisesState"), std::string::npos);
    EXPECT_EQ(log.str().find("is null"), std::string::npos) << "every reference of the player is set";
    std::filesystem::remove_all(dir);
}

}  // namespace
