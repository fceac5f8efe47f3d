/*
 * Checks that the preference store keeps typed values on disk through closing, sudden kills and
 * damaged files. A test starts a Harness, sets values through the static Prefs calls, then closes
 * and reopens the store so that the answers come from the file. Where the file itself matters, the
 * test closes Prefs first and then writes to the path directly, or forks a child that opens the
 * store on its own. Prefs and Log are shared by the whole process, so the order of Close, Clear
 * and Open decides what a later check proves.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Storage.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/Harness.h"

using namespace engine;

TEST(PrefsTest, StoresEachKindAndReadsBackAfterReopening) {
    engine::testing::Harness h;
    Prefs::SetInt("i", -5);
    Prefs::SetFloat("f", 0.0f);
    Prefs::SetString("s", "Привет");
    Prefs::SetFloat("i2", 2.5f);
    Prefs::SetInt("i2", 3);  // a key takes the kind of its last set
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(Storage::PreferencesFile().string()));
    EXPECT_EQ(Prefs::GetInt("i"), -5);
    EXPECT_TRUE(Prefs::HasKey("f"));
    // The default differs from the stored 0.0f, so a zero value mistaken for a missing key would
    // come back as 1.0 and fail.
    EXPECT_EQ(Prefs::GetFloat("f", 1.0f), 0.0f);
    EXPECT_EQ(Prefs::GetString("s"), "Привет");
    EXPECT_EQ(Prefs::GetInt("i2"), 3);
    EXPECT_EQ(Prefs::GetInt("missing", 42), 42);
    EXPECT_FALSE(Prefs::HasKey("missing"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("i"));
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(Storage::PreferencesFile().string()));
    EXPECT_FALSE(Prefs::HasKey("s"));
}

TEST(PrefsTest, ASetSurvivesAKillRightAfterItAndTheFileIsPrivate) {
    engine::testing::Harness h;
    const auto file = Storage::PreferencesFile().string();
    // An open SQLite connection must not be carried through a fork, so the store is closed here
    // and the child and the parent each open their own.
    Prefs::Close();
    const pid_t child = fork();
    if (child == 0) {
        Prefs::Open(file);
        // SIGKILL runs no destructors, exit handlers or Close, so the value survives only if
        // SetInt had already handed it to the file by the time it returned.
        Prefs::SetInt("CurrentLanguage", 30);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Being ended by a signal shows that the child got as far as its kill and did not exit some
    // other way.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("CurrentLanguage"), 30);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PrefsTest, AFileThatIsNotOurStoreIsMovedAsideAndMadeAnew) {
    struct Case {
        std::string name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"random bytes",
         [](const std::string& file) {
             std::ofstream out(file, std::ios::binary);
             // The bytes are scattered but the same in each run: 0, 138, 25 and so on, repeating
             // after 251.
             for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 7919) % 251));
         }},
        {"a database of another program's",
         [](const std::string& file) {
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES('x')", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"our table with other columns",
         [](const std::string& file) {
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             // The table has the name the store uses but not its columns, so a check of the table
             // name alone would wrongly accept this file.
             sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        const auto file = Storage::PreferencesFile().string();
        Prefs::Close();
        // The case must start from no file. With the old store in place the SQL would add to a
        // valid database, and creating a second prefs table would fail.
        std::filesystem::remove(file);
        c.make(file);
        // Emptying the log here ties the message found below to this Open.
        Log::Clear();
        ASSERT_TRUE(Prefs::Open(file));
        EXPECT_TRUE(Log::Contains("is not a preference store"));
        int aside = 0;
        // A matching name adds true, that is 1, to the count, so 1 means the foreign file was kept
        // exactly once under its new name.
        for (auto& entry : std::filesystem::directory_iterator(Storage::DataDir()))
            aside += entry.path().filename().string().starts_with("preferences.sqlite3.broken-");
        EXPECT_EQ(aside, 1);
        // The new store keeps what is set from now on.
        Prefs::SetInt("CurrentLanguage", 30);
        Prefs::Close();
        Log::Clear();
        ASSERT_TRUE(Prefs::Open(file));
        EXPECT_EQ(Prefs::GetInt("CurrentLanguage"), 30);
        EXPECT_FALSE(Log::Contains("is not a preference store")) << "ours now";
    }
}

TEST(PrefsTest, ARowOfAnUnknownKindIsSkipped) {
    engine::testing::Harness h;
    const auto file = Storage::PreferencesFile().string();
    Prefs::SetInt("kept", 5);
    Prefs::Close();
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // The rows go in behind the store's back, as key, kind and value. One kind is above the known
    // ones and one is negative, so both ends of the range check are tried.
    sqlite3_exec(db, "INSERT INTO prefs VALUES('odd', 7, 1), ('negative', -1, 2)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    Log::Clear();
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("kept"), 5);
    EXPECT_FALSE(Prefs::HasKey("odd"));
    EXPECT_FALSE(Prefs::HasKey("negative"));
    EXPECT_TRUE(Log::Contains("Preferences: the value of odd has an unknown kind 7; it is skipped"));
}

// A child writes pairs that belong together, one pair after another, and is killed at moments
// that fall anywhere in its writing; whatever the moment, the store holds one whole pair.
TEST(PrefsTest, TextsSetTogetherSurviveAKillTogether) {
    engine::testing::Harness h;
    const auto file = Storage::PreferencesFile().string();
    Prefs::Close();
    // A fixed seed repeats the same random numbers in each run, though the kill still moves with
    // the measured time.
    std::srand(20260101);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        int written[2];
        ASSERT_EQ(::pipe(written), 0);
        const pid_t child = fork();
        if (child == 0) {
            ::close(written[0]);
            Prefs::Open(file);
            // The loop has no end of its own. The byte sent after SetStrings returns tells the
            // parent that pair i is saved.
            for (int i = 1;; ++i) {
                Prefs::SetStrings({{"user", "user" + std::to_string(i)}, {"token", "token" + std::to_string(i)}});
                const char done = 1;
                if (::write(written[1], &done, 1) != 1) ::_exit(1);
            }
        }
        ::close(written[1]);
        // Two pairs saved, the time of the second one taken, then a kill at a moment anywhere
        // within the writing of a pair.
        char done = 0;
        // The read blocks until the child reports pair 1, so the clock starts between two saves
        // and the next byte stops it after pair 2.
        ASSERT_EQ(::read(written[0], &done, 1), 1);
        const auto before = std::chrono::steady_clock::now();
        ASSERT_EQ(::read(written[0], &done, 1), 1);
        // If a pair took 800 microseconds, the sleep is 0 to 799. A time that rounds down to 0 is
        // raised to 1, because a remainder by 0 is undefined.
        const auto pair = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before);
        const int pairs = 2;
        ::usleep(static_cast<useconds_t>(std::rand() % std::max<long long>(1, pair.count())));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ::close(written[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        ASSERT_TRUE(Prefs::Open(file));
        const std::string user = Prefs::GetString("user"), token = Prefs::GetString("token");
        Prefs::Close();
        // This is a starts-with check. It must end the test on an empty or foreign text, because
        // substr(4) and stoi below would throw on one.
        ASSERT_EQ(user.rfind("user", 0), 0u) << user;
        EXPECT_GE(std::stoi(user.substr(4)), pairs);
        // Equal numbers prove one whole pair: user7 beside token6 would mean the kill fell between
        // two separate writes.
        EXPECT_EQ(token, "token" + user.substr(4));
    }
}
