#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/AppSettings.h"
#include "app/core/DataInit.h"
#include "app/core/GameData.h"
#include "app/exercises/ExercisesState.h"
#include "app/feedback/ReviewController.h"
#include "app/menu/MenuStates.h"
#include "engine/l10n/Localization.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Links.h"
#include "engine/platform/Share.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Controls.h"

using engine::Button;
using engine::GameObject;

namespace {

class Shares : public engine::ShareService {
public:
    std::vector<engine::ShareRequest> Asked;
    void Share(const engine::ShareRequest& request) override { Asked.push_back(request); }
};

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

// The parents' screen, the language screen and the feedback form on a machine, each with its
// buttons as the scene gives them.
struct MenuStatesTest : ::testing::Test {
    engine::testing::Harness h;
    StateMachineController* controller = nullptr;
    GameObject *white = nullptr, *parents = nullptr, *about = nullptr, *language = nullptr, *review = nullptr,
               *reviewAbout = nullptr;
    std::vector<std::string> opened;

    Button& ButtonIn(GameObject& parent, const char* name) { return GameObject::Create(name, &parent).AddComponent<Button>(); }

    void SetUp() override {
        engine::SceneManager::Register(Scenes::Downloading, [](engine::Scene&) { GameObject::Create("Downloading"); });
        engine::Links::SetService(std::make_unique<Opened>(opened));
        GameData::SetLanguage(engine::SystemLanguage::English);
        h.Build("menu", [this](engine::Scene&) {
            auto screen = [](const char* name) {
                auto& o = GameObject::Create(name);
                o.SetActive(false);
                return &o;
            };
            auto* games = screen("GameCanvas");
            white = screen("White");
            parents = screen("ChooseModeCanvas");
            about = screen("AboutCanvas");
            language = screen("LanguageCanvas");
            review = screen("ReviewCanvas");
            reviewAbout = screen("ReviewAbout");
            auto& o = GameObject::Create("StateMachine");
            o.AddComponent<StateMachine>();
            controller = &o.AddComponent<StateMachineController>();
            o.AddComponent<MainState>().GameCanvas = games;
            auto& choose = o.AddComponent<ChooseModeState>();
            choose.White = white;
            choose.ChooseModeCanvas = parents;
            choose.AboutCanvas = about;
            choose.Home = &ButtonIn(*parents, "Home");
            choose.Share = &ButtonIn(*parents, "Share");
            choose.CloseAbout = &ButtonIn(*about, "CloseAbout");
            choose.VKLink = &ButtonIn(*about, "VKLink");
            choose.EmailLink = &ButtonIn(*about, "EmailLink");
            auto& lang = o.AddComponent<LanguageState>();
            lang.White = white;
            lang.Canvas = language;
            lang.EN = &ButtonIn(*language, "EN");
            lang.RU = &ButtonIn(*language, "RU");
            auto& rev = o.AddComponent<ReviewState>();
            rev.White = white;
            rev.Canvas = review;
            rev.AboutCanvas = reviewAbout;
            auto& form = review->AddComponent<ReviewController>();
            form.Canvas = review;
            rev.ReviewController = &form;
            rev.Home = &ButtonIn(*review, "Home");
            rev.Back = &ButtonIn(*review, "Back");
        });
        h.Step();
    }
};

TEST_F(MenuStatesTest, TheParentsScreenAlwaysComesBackWithItsAboutPanelClosed) {
    controller->Switch2ChooseMode();
    about->SetActive(true);
    h.Press("ChooseModeCanvas/Home");
    EXPECT_FALSE(parents->ActiveSelf());
    EXPECT_FALSE(white->ActiveSelf());
    controller->Switch2ChooseMode();
    EXPECT_TRUE(parents->ActiveSelf());
    EXPECT_FALSE(about->ActiveSelf());
    about->SetActive(true);
    h.Press("AboutCanvas/CloseAbout");
    EXPECT_FALSE(about->ActiveSelf());
}

TEST_F(MenuStatesTest, ThePagesOpenFromTheSettingsAndSharingSpeaksTheLanguage) {
    auto shares = std::make_shared<Shares>();
    engine::ShareSheet::SetService(shares);
    controller->Switch2ChooseMode();
    about->SetActive(true);
    h.Press("AboutCanvas/VKLink");
    h.Press("AboutCanvas/EmailLink");
    EXPECT_EQ(opened, (std::vector<std::string>{AppSettings::Links().VK, AppSettings::Links().ShopEmail}));

    h.Press("ChooseModeCanvas/Share");
    GameData::SetLanguage(engine::SystemLanguage::Russian);
    h.Press("ChooseModeCanvas/Share");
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
    h.Press("LanguageCanvas/EN");
    h.Step();
    EXPECT_EQ(engine::SceneManager::ActiveName(), "menu");
    EXPECT_TRUE(h.Find("GameCanvas")->ActiveSelf());
    EXPECT_FALSE(language->ActiveSelf());

    controller->Switch2Language();
    h.Press("LanguageCanvas/RU");
    EXPECT_EQ(GameData::Language(), engine::SystemLanguage::Russian);
    h.Step();
    EXPECT_EQ(engine::SceneManager::ActiveName(), Scenes::Downloading);
}

TEST_F(MenuStatesTest, LeavingTheFormHidesItItsAboutPanelAndTheBackdrop) {
    for (const char* way : {"ReviewCanvas/Home", "ReviewCanvas/Back"}) {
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
