/*
 * Steps the download scene inside the test's own process and watches it from frame to frame until
 * the main menu opens. One test lets a fake server answer with empty content and follows the
 * progress bar against the downloader's count of finished kinds. The other points the app at an
 * address without a server and times the move to the menu. Both set the server address before the
 * scene opens.
 */
#include <gtest/gtest.h>

#include "app/content/DataDownloader.h"
#include "app/core/DataInit.h"
#include "app/core/GameData.h"
#include "app/core/ServerAddress.h"
#include "app/scenes/SceneRegistry.h"
#include "engine/l10n/Localization.h"
#include "engine/object/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "support/FakeContentServer.h"

using namespace engine;

namespace {

struct Sample {
    float progress;
    int flags;
    double realTime;
};

struct DownloadingStarterTest : ::testing::Test {
    engine::testing::Harness h;
    void SetUp() override {
        Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n");
        RegisterAppScenes();
        GameData::SetLanguage(SystemLanguage::English);
    }

    // Opens the download scene and records the bar and the flags each frame until the menu.
    std::vector<Sample> RunToMenu() {
        h.Open(Scenes::Downloading);
        std::vector<Sample> samples;
        // The step condition doubles as the recorder: it runs between frames, returns true once
        // the menu is the active scene, and until then stores a sample if both the bar and the
        // downloader exist. The menu's own frames are not recorded.
        EXPECT_TRUE(h.StepUntil(
            [&] {
                if (SceneManager::ActiveName() == Scenes::MainMenu) return true;
                auto* fill = h.Find("Downloading/ProgressBar/Fill");
                auto* downloader = DataDownloader::Instance.Get();
                if (fill && downloader)
                    samples.push_back({fill->GetComponent<Image>()->FillAmount, downloader->DownloadedCount(), Time::RealTime()});
                return false;
            },
            30));
        return samples;
    }
};

TEST_F(DownloadingStarterTest, TheBarNeverGoesBackAndIsFullExactlyWhenTheLastKindIsDone) {
    FakeContentServer server;
    server.SetJson("/api/languages", "[]");
    for (auto path : {"/api/game", "/api/en/lifehack", "/api/en/exercise", "/api/en/carpet"}) server.SetJson(path, "[]");
    server.SetJson("/api/background-image", "null");
    // While the carpet list is held back the other kinds can finish, which yields frames with
    // fewer than five flags, where the bar must stay below 1.
    server.Delay("/api/en/carpet", 0.3);  // one kind comes late
    ServerAddress::Set(server.Base());

    const auto samples = RunToMenu();
    ASSERT_FALSE(samples.empty());
    for (std::size_t i = 1; i < samples.size(); ++i) EXPECT_GE(samples[i].progress, samples[i - 1].progress) << i;
    for (auto& s : samples) {
        if (s.flags < 5) {
            EXPECT_LT(s.progress, 1.0f);
        }
    }
    // The last sample is the last recorded frame before the menu, so the bar has to be full before
    // the scene changes.
    EXPECT_EQ(samples.back().progress, 1.0f);
    EXPECT_FALSE(h.Find("Downloading/ErrorMessage") && h.Find("Downloading/ErrorMessage")->ActiveSelf());
    EXPECT_TRUE(h.Logged("MediaStorage: FileMap saved"));
    EXPECT_TRUE(h.Logged("MediaStorage: en_model saved"));
}

TEST_F(DownloadingStarterTest, WithoutAConnectionTheNoticeShowsAndTheMenuOpensASecondAfterTheFlags) {
    ServerAddress::Set("http://127.0.0.1:1");
    h.Open(Scenes::Downloading);
    // Stays -1 until the downloader first reports that all is done; the check for a negative value
    // keeps later frames from moving that time.
    double allDone = -1;
    bool noticeShown = false;
    ASSERT_TRUE(h.StepUntil(
        [&] {
            if (SceneManager::ActiveName() == Scenes::MainMenu) return true;
            if (auto* notice = h.Find("Downloading/ErrorMessage")) noticeShown |= notice->ActiveSelf();
            if (allDone < 0 && DataDownloader::Instance && DataDownloader::Instance->AllDownloaded()) allDone = Time::RealTime();
            return false;
        },
        30));
    EXPECT_TRUE(noticeShown);
    EXPECT_FALSE(DataDownloader::InternetConnection);
    ASSERT_GE(allDone, 0);
    // Both times are read between frames, so each can be off by up to a step; hence the tolerance
    // of two steps around one second.
    EXPECT_NEAR(Time::RealTime() - allDone, 1.0, 2 * h.StepSeconds());
    EXPECT_TRUE(h.Logged("download from memory"));
    h.Step();  // the menu's first frame
    GameObject* notice = h.Find("NoInternet");
    ASSERT_NE(notice, nullptr) << "the menu tells it too";
    EXPECT_TRUE(notice->ActiveInHierarchy());
    EXPECT_NE(h.Find("DataDownloader"), nullptr) << "the content service outlives its scene";
}

}  // namespace
