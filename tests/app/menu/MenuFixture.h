#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/content/DataDownloader.h"
#include "app/menu/MainMenuBuilder.h"
#include "app/menu/MenuBuild.h"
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

// The menu as the scene makes it: every screen of the builder's, the builder on the canvas,
// the detail screens' controllers and a state machine with the games screen and the feedback
// form; and a content service filled by the test before the builder's start.
struct MenuFixture : ::testing::Test {
    engine::testing::Harness h;
    GamesScreenParts games;
    MatsScreenParts mats;
    LifehacksScreenParts lifehacks;
    ParentsScreenParts parents;
    LoadingScreenParts loading;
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
