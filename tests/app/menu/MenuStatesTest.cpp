/*
 * Runs the menu in a test harness, moves it with its state controller and with button presses, and
 * then checks which canvases are active, which links were opened, what was shared and which scene
 * is current. SetUp puts a recording link service in place and sets English before the menu is
 * built, then keeps pointers to the canvases that the tests look at. Each test starts from a newly
 * built menu, so the order of the tests does not matter, but the order of the presses inside one
 * does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/AppSettings.h"
#include "app/core/DataInit.h"
#include "app/core/GameData.h"
#include "app/menu/MenuStates.h"
#include "engine/l10n/Localization.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Links.h"
#include "engine/platform/Share.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Controls.h"
#include "support/TestMenu.h"

using engine::Button;
using engine::GameObject;

namespace {

// Records each request in place of showing a share panel, so that a test can compare title,
// subject and text afterwards.
class Shares : public engine::ShareService {
public:
    std::vector<engine::ShareRequest> Asked;
    void Share(const engine::ShareRequest& request) override { Asked.push_back(request); }
};

// Writes into a vector owned by the fixture, because the service itself is handed over to Links
// and the test keeps no pointer to it. Open reports success each time, so the caller sees a link
// that worked.
class Opened : public engine::LinkService {
public:
    explicit Opened(std::vector<std::string>& urls) : _urls(urls) {}
    bool Open(const std::string& url, std::string&) override {
        _urls.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& _urls;
};

// The real menu: the parents' screen, the language screen and the feedback form with their
// buttons as their screens wire them.
struct MenuStatesTest : ::testing::Test {
    engine::testing::Harness h;
    StateMachineController* controller = nullptr;
    // Null until the builder passed to h.Build has run.
    GameObject *white = nullptr, *parents = nullptr, *about = nullptr, *language = nullptr, *review = nullptr,
               *reviewAbout = nullptr;
    std::vector<std::string> opened;

    void SetUp() override {
        ASSERT_TRUE(engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n"));
        // A bare scene under the name that a change of language loads: the test can see that the
        // reload was asked for without any content being fetched.
        engine::SceneManager::Register(Scenes::Downloading, [](engine::Scene&) { GameObject::Create("Downloading"); });
        engine::Links::SetService(std::make_unique<Opened>(opened));
        GameData::SetLanguage(engine::SystemLanguage::English);
        h.Build("menu", [this](engine::Scene&) {
            auto menu = BuildTestMenu();
            controller = &menu.Controller;
            white = &menu.White;
            auto& choose = *menu.Find<ChooseModeState>();
            parents = choose.ChooseModeCanvas.Get();
            about = choose.AboutCanvas.Get();
            language = menu.Find<LanguageState>()->Canvas.Get();
            auto& form = *menu.Find<ReviewState>();
            review = form.Canvas.Get();
            reviewAbout = form.AboutCanvas.Get();
        });
        h.Step();
    }
};

TEST_F(MenuStatesTest, TheParentsScreenAlwaysComesBackWithItsAboutPanelClosed) {
    controller->Switch2ChooseMode();
    about->SetActive(true);
    // Home is pressed with the about panel still open. The panel is checked only after the return,
    // because what matters is that the parents' screen comes back without it.
    h.Press("Menu/ChooseModeCanvas/Home");
    EXPECT_FALSE(parents->ActiveSelf());
    EXPECT_FALSE(white->ActiveSelf());
    controller->Switch2ChooseMode();
    EXPECT_TRUE(parents->ActiveSelf());
    EXPECT_FALSE(about->ActiveSelf());
    about->SetActive(true);
    h.Press("Menu/AboutCanvas/Card/CloseAbout");
    EXPECT_FALSE(about->ActiveSelf());
}

TEST_F(MenuStatesTest, ThePagesOpenFromTheSettingsAndSharingSpeaksTheLanguage) {
    // In place of the menu's own share panel.
    auto shares = std::make_shared<Shares>();
    engine::ShareSheet::SetService(shares);
    controller->Switch2ChooseMode();
    about->SetActive(true);
    h.Press("Menu/AboutCanvas/Card/Links/VKLink");
    h.Press("Menu/AboutCanvas/Card/Links/EmailLink");
    // Comparing the whole vector checks the order of the links and also that each press opened
    // exactly one.
    EXPECT_EQ(opened, (std::vector<std::string>{AppSettings::Links().VK, AppSettings::Links().ShopEmail}));

    h.Press("Menu/ChooseModeCanvas/Share");
    // Only the setting changes here and the menu is not rebuilt, so the second request shows that
    // the texts are chosen at the time of the press.
    GameData::SetLanguage(engine::SystemLanguage::Russian);
    h.Press("Menu/ChooseModeCanvas/Share");
    // Stops the test on a wrong count, since the lines below index both requests.
    ASSERT_EQ(shares->Asked.size(), 2u);
    EXPECT_EQ(shares->Asked[0].Title, "Share");
    EXPECT_EQ(shares->Asked[0].Subject, "I recommend the application ZAVIKOM!");
    EXPECT_EQ(shares->Asked[0].Text, AppSettings::Links().ShareEn);
    EXPECT_EQ(shares->Asked[1].Title, "Поделиться");
    EXPECT_EQ(shares->Asked[1].Subject, "Рекомендую приложение ЗАВИКОМ!");
    EXPECT_EQ(shares->Asked[1].Text, AppSettings::Links().ShareRu);
}

TEST_F(MenuStatesTest, TheLanguageAlreadySetOnlyReturnsAndAnotherReloadsTheContent) {
    controller->Switch2Language();
    EXPECT_TRUE(language->ActiveSelf());
    h.Press("Menu/LanguageCanvas/Body/Card/EN");
    // Gives a scene change the frame it would need, so that the name checked next proves that none
    // was asked for.
    h.Step();
    EXPECT_EQ(engine::SceneManager::ActiveName(), "menu");
    EXPECT_TRUE(h.Find("Menu/GameCanvas")->ActiveSelf());
    EXPECT_FALSE(language->ActiveSelf());

    controller->Switch2Language();
    h.Press("Menu/LanguageCanvas/Body/Card/RU");
    EXPECT_EQ(GameData::Language(), engine::SystemLanguage::Russian);
    h.Step();
    EXPECT_EQ(engine::SceneManager::ActiveName(), Scenes::Downloading);
}

TEST_F(MenuStatesTest, LeavingTheFormHidesItItsAboutPanelAndTheBackdrop) {
    // Back comes last on purpose: the check after the loop looks at the screen that the last way
    // out led to.
    for (const char* way : {"Menu/ReviewCanvas/Home", "Menu/ReviewCanvas/Back"}) {
        controller->SwitchToReview();
        EXPECT_TRUE(review->ActiveSelf()) << "the form's controller shows it";
        reviewAbout->SetActive(true);
        h.Press(way);
        EXPECT_FALSE(review->ActiveSelf()) << way;
        EXPECT_FALSE(reviewAbout->ActiveSelf()) << way;
    }
    EXPECT_TRUE(parents->ActiveSelf()) << "Back leads to the parents' screen";
}

}  // namespace
