/*
 * Opens the first scene in the test harness and steps it frame by frame to see whether DataInit
 * asks for a language or goes on to the download scene. Stored preferences decide this, so the
 * tests set or wipe them before opening the scene. Later checks read the active scene, the stored
 * values and the log.
 */
#include <gtest/gtest.h>

#include "app/core/DataInit.h"
#include "app/core/GameData.h"
#include "app/scenes/SceneRegistry.h"
#include "engine/l10n/Localization.h"
#include "engine/object/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;

// Translation tables and scenes are loaded before any test opens a scene, because the first scene
// is opened by name and its texts are translated.
struct DataInitTest : ::testing::Test {
    engine::testing::Harness h;
    void SetUp() override {
        Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n");
        RegisterAppScenes();
    }
};

TEST_F(DataInitTest, AStoredLanguageSkipsTheScreenAndOpensTheDownloadSceneInTheSameFrame) {
    // Must be stored before the scene opens, since the start looks for it then. 30 is the value
    // the RU button stores; EN stores 10.
    Prefs::SetInt("CurrentLanguage", 30);
    h.Open(FIRST_SCENE);
    EXPECT_FALSE(h.Find("DataInit/LanguageScreen")->ActiveSelf());
    EXPECT_EQ(Time::TargetFrameRate(), 80);
    h.Step();
    EXPECT_EQ(SceneManager::ActiveName(), "Downloading");
    EXPECT_EQ(GameData::Language(), 30);
    EXPECT_EQ(Prefs::GetFloat("MusicVolume"), 1.0f);
    EXPECT_NE(h.Find("DataInit"), nullptr) << "the start-up object outlives its scene";
    EXPECT_FALSE(DataInit::IsFirstStart());
}

TEST_F(DataInitTest, AFirstStartShowsTheScreenInTheDeviceLanguageAndStoresTheChoice) {
    // Each case presses the button of the other language, so the stored number must come from the
    // press and not from the device's language: a Russian device ends with 10, a German one with
    // 30. German also shows the English title as the fallback.
    struct Case {
        const char* device;
        const char* button;
        int stored;
        const char* title;
    } cases[] = {{"ru_RU.UTF-8", "EN", 10, "Выбери язык"}, {"de_DE.UTF-8", "RU", 30, "Choose your language"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.device);
        // Makes the second case a first start again after the first one stored its choice.
        Prefs::DeleteAll();
        setenv("LANGUAGE", c.device, 1);
        h.Open(FIRST_SCENE);
        EXPECT_TRUE(h.Find("DataInit/LanguageScreen")->ActiveInHierarchy());
        h.Step();
        ASSERT_NE(h.Find("DataInit/LanguageScreen/Card/Title"), nullptr);
        EXPECT_EQ(h.Find("DataInit/LanguageScreen/Card/Title")->GetComponent<Text>()->GetText(), c.title);
        EXPECT_TRUE(Prefs::HasKey("CurrentLanguage")) << "a value is stored before the choice";
        EXPECT_EQ(SceneManager::ActiveName(), FIRST_SCENE) << "waits for a choice";
        // Reading the flag clears it, so the order of these two lines matters.
        EXPECT_TRUE(DataInit::IsFirstStart());
        EXPECT_FALSE(DataInit::IsFirstStart()) << "only the first reader sees it";

        ASSERT_TRUE(h.Press(c.button));
        h.Step(2);
        EXPECT_EQ(SceneManager::ActiveName(), "Downloading");
        EXPECT_EQ(Prefs::GetInt("CurrentLanguage"), c.stored);
        EXPECT_FALSE(h.Find("DataInit/LanguageScreen")->ActiveSelf());
        EXPECT_EQ(Prefs::GetFloat("VoiceVolume"), 1.0f);
        // the kept object from this start would answer the next one's path; drop it
        GameObject::Destroy(*h.Find("DataInit"));
        h.Step();
    }
    // The variable belongs to the process and would otherwise set the device language for later
    // tests.
    unsetenv("LANGUAGE");
}

// The stored language would normally skip the screen, and the stored volume of 0.2 would be kept.
// With the flag set both are wiped: the screen appears and the volume returns to 1.
TEST_F(DataInitTest, ResetPreferencesMakesEveryStartAFirstStart) {
    Prefs::SetInt("CurrentLanguage", 30);
    Prefs::SetFloat("MusicVolume", 0.2f);
    SceneManager::Register("reset-start", [](Scene&) {
        auto& root = GameObject::Create("DataInit");
        auto& screen = GameObject::Create("LanguageScreen", &root);
        // Starts hidden, so finding it active later proves that DataInit showed it.
        screen.SetActive(false);
        auto& en = GameObject::Create("EN", &screen).AddComponent<Button>();
        auto& ru = GameObject::Create("RU", &screen).AddComponent<Button>();
        // The flag and references are assigned after the component is added, so the test relies on
        // DataInit reading them later than AddComponent.
        auto& init = root.AddComponent<DataInit>();
        init.ResetPreferences = true;
        init.LanguageScreen = &screen;
        init.EN = &en;
        init.RU = &ru;
    });
    h.Open("reset-start");
    EXPECT_TRUE(h.Find("LanguageScreen")->ActiveInHierarchy());
    h.Press("EN");
    h.Step(2);
    EXPECT_EQ(GameData::MusicVolume(), 1.0f);
    EXPECT_EQ(Prefs::GetInt("CurrentLanguage"), 10);
}

TEST_F(DataInitTest, MissingReferencesAreReportedNotFatal) {
    // No field is set here. All three missing references must be logged, so the start can't stop
    // at the first, and the frame that follows must still run.
    SceneManager::Register("bare", [](Scene&) { GameObject::Create("DataInit").AddComponent<DataInit>(); });
    h.Open("bare");
    h.Step();
    for (auto name : {"EN is null", "RU is null", "LanguageScreen is null"}) EXPECT_TRUE(h.Logged(name)) << name;
}
