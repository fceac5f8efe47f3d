#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    Prefs::Close();
    const pid_t child = fork();
    if (child == 0) {
        Prefs::Open(file);
        Prefs::SetInt("CurrentLanguage", 30);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("CurrentLanguage"), 30);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
