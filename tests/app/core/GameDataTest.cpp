/*
 * Checks how GameData keeps its own fields, the preferences, the localization and the language
 * event in step. Setting a language updates all of them. Setting the same one again only repairs
 * the stored value, and Init fills in missing volumes.
 */
#include <gtest/gtest.h>

#include "app/core/GameData.h"
#include "engine/l10n/Localization.h"
#include "engine/platform/Storage.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/Harness.h"

using engine::Localization;
using engine::Prefs;

// The scope is declared last and so destroyed first: the handlers that write to `raised` are gone
// before the vector is.
struct GameDataTest : ::testing::Test {
    engine::testing::Harness h;
    std::vector<int> raised;
    // The handlers of a test end with it.
    engine::Lifetime scope;
    void SetUp() override { GameData::OnLanguageChanged.Add(scope, [this](int lang) { raised.push_back(lang); }); }
};

TEST_F(GameDataTest, ANewLanguageIsStoredToldAndRaisedOnceAfterTheFieldChanged) {
    int seenInHandler = -1;
    // Reads the language from inside the event, which would give the old value if the event were
    // raised before the field changed.
    auto probe = GameData::OnLanguageChanged.Add(scope, [&](int) { seenInHandler = GameData::Language(); });
    GameData::SetLanguage(30);
    // The handler refers to a local variable, while its scope outlives this function.
    probe.Disconnect();
    EXPECT_EQ(raised, std::vector<int>{30});
    EXPECT_EQ(seenInHandler, 30);
    EXPECT_EQ(Localization::CurrentLanguage(), 30);
    EXPECT_EQ(Prefs::GetInt("CurrentLanguage"), 30);
}

TEST_F(GameDataTest, TheSameLanguageAgainRaisesNothingButRepairsTheStoredValue) {
    GameData::SetLanguage(10);
    raised.clear();
    // The stored value is once missing and once wrong (99). Both must become 10 with no event
    // raised, although the language in memory hasn't changed.
    for (bool wipe : {true, false}) {
        if (wipe)
            Prefs::DeleteAll();
        else
            Prefs::SetInt("CurrentLanguage", 99);  // stale
        Localization::SetCurrentLanguage(30);      // so we can see whether it was told
        GameData::SetLanguage(10);
        EXPECT_TRUE(raised.empty());
        EXPECT_EQ(Localization::CurrentLanguage(), 30) << "not told again";
        EXPECT_EQ(Prefs::GetInt("CurrentLanguage"), 10);
    }
}

TEST_F(GameDataTest, InitOnAnEmptyStoreWritesDefaultVolumesAndLeavesTheLanguage) {
    GameData::Init();
    EXPECT_EQ(GameData::MusicVolume(), 1.0f);
    EXPECT_EQ(GameData::VoiceVolume(), 1.0f);
    EXPECT_EQ(Prefs::GetFloat("MusicVolume"), 1.0f);
    EXPECT_EQ(Prefs::GetFloat("VoiceVolume"), 1.0f);
    // With nothing chosen the language stays 0 and no key is written, so a later start can still
    // tell that no choice was made.
    EXPECT_EQ(GameData::Language(), 0);
    EXPECT_FALSE(Prefs::HasKey("CurrentLanguage"));
    EXPECT_TRUE(GameData::FirstLoad());
    EXPECT_TRUE(raised.empty());
}

// Zero is a real volume and must not be taken for a missing value, which Init would replace with
// 1.
TEST_F(GameDataTest, AZeroVolumeSurvivesARestart) {
    GameData::SetMusicVolume(0.0f);
    GameData::SetVoiceVolume(0.25f);
    GameData::SetMusicVolume(0.0f);
    // Closing and reopening makes Init read what reached the file.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(engine::Storage::PreferencesFile().string()));
    GameData::Init();
    EXPECT_EQ(GameData::MusicVolume(), 0.0f);
    EXPECT_EQ(GameData::VoiceVolume(), 0.25f);
}

TEST_F(GameDataTest, HandlersCanBeAddedAndRemovedFromManyThreads) {
    std::vector<std::thread> threads;
    std::atomic<int> calls{0};
    // Eight threads add 200 handlers each, 1600 in all. Half are disconnected by hand and half end
    // with their owner at the close of the turn, so both ways of removal run against each other.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                engine::Lifetime owner;
                auto handler = GameData::OnLanguageChanged.Add(owner, [&](int) { ++calls; });
                if (i % 2) handler.Disconnect();  // the others end with their owner
            }
        });
    // Added while the threads are still working, so it also has to survive their changes to the
    // list.
    auto kept = GameData::OnLanguageChanged.Add(scope, [&](int) { ++calls; });
    // All threads end before the event is raised. None of their handlers is left by then, which
    // makes the count exactly 1.
    for (auto& t : threads) t.join();
    GameData::SetLanguage(30);
    kept.Disconnect();
    EXPECT_EQ(calls.load(), 1) << "only the handler that stayed is raised";
    EXPECT_EQ(raised, std::vector<int>{30});
}
