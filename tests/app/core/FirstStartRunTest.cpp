/*
 * Starts the built program as a separate process, feeds it a script and judges it by exit code,
 * output and the preferences it leaves on disk. Exit code 0 means the script ran through, 1 that a
 * script line failed, 2 that the options were bad. Runs that share a data folder stand for
 * successive starts of one installation.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <regex>

#include "engine/platform/Storage.h"
#include "engine/prefs/Prefs.h"
#include "support/DemoServer.h"
#include "support/RunApp.h"

// The whole program, headless, driven by a script: the first start asks for the language, a
// second start goes straight to the download scene.
TEST(FirstStartRunTest, ChoosingALanguageStoresItAndTheNextStartSkipsTheScreen) {
    for (auto [button, stored] : {std::pair{"EN", 10}, std::pair{"RU", 30}}) {
        const auto dir = FreshDir("first-start");
        // The same arguments serve both runs, so the second finds the preferences the first one
        // stored.
        const std::vector<std::string> args = {"--headless", "--data-dir", dir.string(), "--script", "-"};
        const std::string first = std::string("wait-scene start\nwait-active LanguageScreen\nclick ") + button +
                                  "\nwait-scene Downloading\nprint-active LanguageScreen\n";
        auto run = RunApp(args, first);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(run.Out, "no\n");

        // Opened in the test's own process once the program has ended, and closed again before the
        // second run opens the same file.
        engine::Prefs::Open((dir / "preferences.sqlite3").string());
        EXPECT_EQ(engine::Prefs::GetInt("CurrentLanguage"), stored);
        EXPECT_EQ(engine::Prefs::GetFloat("MusicVolume"), 1.0f);
        EXPECT_EQ(engine::Prefs::GetFloat("VoiceVolume"), 1.0f);
        engine::Prefs::Close();

        // This script clicks nothing. If the language screen came up again, the wait for the
        // download scene would run out and the exit code would be 1.
        auto again = RunApp(args, "wait-scene Downloading\nprint-active LanguageScreen\n");
        EXPECT_EQ(again.ExitCode, 0) << again.Err;
        EXPECT_EQ(again.Out, "no\n");
        EXPECT_EQ(again.Err.find("script line"), std::string::npos) << again.Err;
        std::filesystem::remove_all(dir);
    }
}

TEST(FirstStartRunTest, ScriptFailuresNameTheLineAndExitOne) {
    const auto dir = FreshDir("script-fail");
    struct Case {
        std::string script, message;
    } cases[] = {
        {"wait-scene start\nwait-scene nowhere 0.2\n", "script line 2"},
        {"click NoSuchButton\n", "script line 1"},
        {"wait-scene start\n\nbogus-command\n", "script line 3"},
        {"print-text \"unclosed\n", "script line 1"},
        {"wait-scene start\ngallery-file /no/such/photo.jpg\n", "script line 2 (gallery-file /no/such/photo.jpg): no such file"},
        {"camera-file /\n", "script line 1 (camera-file /): no such file"},
    };
    for (auto& c : cases) {
        auto run = RunApp({"--headless", "--data-dir", dir.string(), "--script", "-"}, c.script);
        EXPECT_EQ(run.ExitCode, 1) << c.script;
        EXPECT_NE(run.Err.find(c.message), std::string::npos) << run.Err;
    }
    std::filesystem::remove_all(dir);
}

TEST(FirstStartRunTest, BadOptionsPrintTheUsageAndExitTwo) {
    // The values are wrong in different ways: an unknown option, a size that isn't one, a scene
    // that doesn't exist and an address with the wrong scheme.
    for (std::vector<std::string> args : {std::vector<std::string>{"--nope"}, {"--size", "big"}, {"--scene", "nowhere"},
                                         {"--server", "file:///etc"}}) {
        auto run = RunApp(args);
        EXPECT_EQ(run.ExitCode, 2) << args[0];
        EXPECT_NE(run.Err.find("Usage: zavikom"), std::string::npos) << run.Err;
    }
    // Asked-for help goes to standard output with exit code 0, while the usage after a mistake
    // goes to the error output.
    auto help = RunApp({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Out.find("--data-dir"), std::string::npos);
}

// The start-up benchmark times the run from outside by the line the first frame prints.
TEST(FirstStartRunTest, TheFirstFrameIsReportedOnTheMonotonicClockOnlyWhenAsked) {
    const auto dir = FreshDir("first-frame");
    // The monotonic clock is shared by the processes of one machine, so times taken here compare
    // directly with the one the program prints. In nanoseconds, 5 s and 20 ns become 5000000020.
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    };
    for (bool asked : {true, false}) {
        std::vector<std::string> args = {"--headless", "--data-dir", dir.string(), "--script", "-"};
        if (asked) args.push_back("--report-first-frame");
        const long long before = now();
        auto run = RunApp(args, "wait-scene start\nquit\n");
        const long long after = now();
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        std::smatch line;
        // The number must end a line that holds nothing else; group 2 is the time, group 1 the
        // line's start.
        const bool reported = std::regex_search(run.Err, line, std::regex(R"((^|\n)first-frame (\d+)\n)"));
        ASSERT_EQ(reported, asked) << run.Err;
        if (!reported) continue;
        const long long at = std::stoll(line[2]);
        // The reported moment must lie strictly between starting the process and its end.
        EXPECT_GT(at, before);
        EXPECT_LT(at, after);
    }
    std::filesystem::remove_all(dir);
}

TEST(FirstStartRunTest, ADataFolderThatCannotBeWrittenStillReachesTheMenu) {
    // A plain file where the data folder's parent should be: nothing can be made there.
    const auto dir = FreshDir("unwritable");
    { std::ofstream(dir / "file") << "x"; }
    // The menu needs content and none can be stored, so it has to come from a server during this
    // run.
    DemoServer server;
    // The folder's path runs through a plain file, so creating it fails even for a user whom
    // permissions wouldn't stop.
    auto run = RunApp({"--headless", "--data-dir", (dir / "file" / "data").string(), "--server", server.Base(), "--script", "-"},
                      "wait-active EN 20\nclick EN\nwait-scene menu 60\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    int lines = 0;
    // Counts the message, stepping one character on after each find. It must appear exactly once,
    // not again for every part that wanted to write.
    for (std::size_t at = run.Err.find("cannot be used"); at != std::string::npos; at = run.Err.find("cannot be used", at + 1)) ++lines;
    EXPECT_EQ(lines, 1) << run.Err;
    EXPECT_NE(run.Err.find("preferences are kept in memory"), std::string::npos) << run.Err;
    // The database isn't tried at all once the folder is known to be unusable.
    EXPECT_EQ(run.Err.find("Preferences: cannot open"), std::string::npos) << run.Err;
    std::filesystem::remove_all(dir);
}
