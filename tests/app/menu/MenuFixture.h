#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/content/DataDownloader.h"
#include "app/menu/MainMenuBuilder.h"
#include "app/menu/MenuContext.h"
#include "engine/platform/Links.h"
#include "engine/platform/Share.h"
#include "engine/testing/Harness.h"

// Records for the menu's lists.
Kerrow::Game GameRecord(const std::string& id, const std::string& ruName, bool active = true);
Kerrow::Lifehack LifehackRecord(const std::string& id, const std::string& name);
Kerrow::Exercise ExerciseRecord(const std::string& id, const std::string& name);
Kerrow::Mat MatRecord(std::int32_t id, const std::string& name);
// A picture in the media store under the file name of `path`, as a download would leave it.
std::shared_ptr<engine::Texture> StorePicture(const std::string& path);

// Where the outward links went.
struct LinkRecorder : engine::LinkService {
    std::shared_ptr<std::vector<std::string>> Opened = std::make_shared<std::vector<std::string>>();
    bool Open(const std::string& url, std::string&) override {
        Opened->push_back(url);
        return true;
    }
};

// What the share sheet was asked to share.
struct ShareRecorder : engine::ShareService {
    std::vector<engine::ShareRequest> Requests;
    void Share(const engine::ShareRequest& request) override { Requests.push_back(request); }
};

// The parental gate as the games screen sees it: every request is kept, to be passed (or not)
// by the test.
struct GateRecorder {
    int Asked = 0;
    std::function<void()> Pending;
    void Pass() {
        ASSERT_TRUE(Pending) << "nothing waits at the gate";
        auto action = std::move(Pending);
        Pending = nullptr;
        action();
    }
};

// The pieces of the menu's screens that the tests look at, as the screens hand them to the
// builder and to their states.
struct GamesView {
    engine::Ref<engine::RawImage> Background;
    engine::Ref<engine::GameObject> GameCanvas, GamePanel, langPlate, NoInternet;
    engine::Ref<engine::Button> Mats, Language, EN, RU, InstagramLink, VKLink, YoutubeLink, OKLink, Share, ReviewButton;
};
struct MatsView {
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::RectTransform> MatContent;
};
struct LifehacksView {
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::RectTransform> LifehackContent;
    engine::Ref<engine::GameObject> LifehackPanel;
};
struct ParentsView {
    engine::Ref<engine::GameObject> ChooseModeCanvas, AboutCanvas, ExPanel;
    engine::Ref<engine::RectTransform> ExContent;
};
struct LoadingView {
    engine::Ref<engine::GameObject> LoadingScreen;
    engine::Ref<engine::Image> progressLoading;
};

// The menu as its scene makes it, every screen installed; and a content service filled by the
// test before the builder's start. The grown-ups' buttons of the games screen ask the test's
// gate instead of the menu's.
struct MenuFixture : ::testing::Test {
    engine::testing::Harness h;
    std::optional<MenuContext> menu;
    GamesView games;
    MatsView mats;
    LifehacksView lifehacks;
    ParentsView parents;
    LoadingView loading;
    MainMenuBuilder* builder = nullptr;
    GateRecorder gate;

    // What the content service holds when the menu opens.
    std::function<void(DataDownloader&)> Content;
    // Changes to the builder before its start (a template left out, say).
    std::function<void(MainMenuBuilder&)> Adjust;

    void SetUp() override;
    void TearDown() override;
    // Builds the menu and runs its first frame, in which the builder fills it.
    void Open();
    // The names of `parent`'s children, in order.
    static std::vector<std::string> Names(const engine::GameObject& parent);
};
