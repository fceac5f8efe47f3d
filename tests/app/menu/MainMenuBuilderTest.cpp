/*
 * Tests how the main menu is built from downloaded content: the column count, the cards and their
 * sizes, the heights of the lists and the errors for missing templates or arrays. It then covers
 * the buttons of the games screen, which change the language, open outward links, share and ask
 * for a review. Most tests give records through Content and changes to the builder through Adjust,
 * both before Open, which uses them. Links and sharing go to recorders, so nothing leaves the
 * test; the share recorder is set after Open, because the menu installs its own panel.
 * Parameterized suites run one body over a table of cases.
 */
#include <gtest/gtest.h>

#include "app/content/DataDownloader.h"
#include "app/core/AppSettings.h"
#include "app/core/DataInit.h"
#include "app/core/GameData.h"
#include "app/look/Shapes.h"
#include "app/menu/MenuStates.h"
#include "app/menu/StateMachine.h"
#include "app/storage/MediaStorage.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/object/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "menu/MenuFixture.h"

using engine::GameObject;
using engine::SystemLanguage;

namespace {

int Count(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    // The comparison adds 0 or 1. It takes whole lines, so a line that merely contains the text is
    // not counted.
    for (auto& line : lines) n += line == text;
    return n;
}

// The errors of the run, less the pictures of assets/art that are not drawn yet.
std::vector<std::string> ErrorsBesidesArt(const engine::testing::Harness& h) {
    std::vector<std::string> out;
    // rfind with position 0 can match only at the start of the line. Lines that begin with "art "
    // are dropped, while one with "art " further in is kept.
    for (auto& line : h.Errors())
        if (line.rfind("art ", 0) != 0) out.push_back(line);
    return out;
}

// CountColumns

struct ColumnsCase {
    // All three are horizontal measures; the test gives the grid the same cell height and vertical
    // gap in each case, as they play no part in the count.
    float Cell, Gap, Width;
    int Columns;
};

class CountColumnsTest : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(CountColumnsTest, CountsTheCellsThatFitTheGridsOwnWidth) {
    const ColumnsCase c = GetParam();
    engine::testing::Harness h;
    MainMenuBuilder* builder = nullptr;
    engine::GridLayout* grid = nullptr;
    h.Build("columns", [&](engine::Scene&) {
        auto& canvas = Look::AppCanvas("Menu");
        builder = &canvas.AddComponent<MainMenuBuilder>();
        // The width the grid has by its own rectangle, not a cell of a parent's layout.
        auto rect = engine::ui::Rect(canvas, {.Name = "Grid",
                                              .At = engine::ui::Place(engine::Anchor::TopLeft, {0, 0}, {c.Width, 50}),
                                              .Layout = engine::ui::Grid{.Cell = {c.Cell, 40}, .Spacing = {c.Gap, 5},
                                                                         .Padding = {30, 30, 0, 0}}});
        grid = rect.Object.GetComponent<engine::GridLayout>();
    });
    // The paddings of 30 given to the grid do not narrow the count. With cells of 100, gaps of 10
    // and a width of 320, three cells and two gaps fill the width exactly and give 3; with the
    // paddings taken off, 260 would hold only 2.
    EXPECT_EQ(builder->CountColumns(grid), c.Columns);
}

// The width of 429 gives 3 because a fourth column would need 4 * 100 + 3 * 10 = 430. The result
// does not drop below 1, even for a grid narrower than a cell. In the last two cases rounding
// decides: 12 cells and 11 gaps are 23 steps of 0.1, right at the width of 2.3, so a change in the
// type or order of the additions changes the answer.
INSTANTIATE_TEST_SUITE_P(
    Widths, CountColumnsTest,
    ::testing::Values(ColumnsCase{100, 10, 320, 3},     // three cells and two gaps exactly
                      ColumnsCase{100, 10, 319.5f, 2},  // a hair short of the third
                      ColumnsCase{100, 10, 429, 3},
                      ColumnsCase{100, 0, 400, 4},      // the last cell ends on the edge
                      ColumnsCase{100, 10, 100, 1},     // a cell as wide as the grid
                      ColumnsCase{100, 10, 60, 1},      // narrower than one cell
                      ColumnsCase{520, 40, 1840, 3},    // the games screen at 1920 wide
                      ColumnsCase{520, 40, 2480, 4},    // and at 2560 wide
                      // Summed in 32-bit floats a step at a time: exact sums, or doubles,
                      // give 11 and 9.
                      ColumnsCase{0.1f, 0.1f, 2.3f, 12}, ColumnsCase{0.1f, 0.1f, 1.7f, 8}));

TEST(CountColumnsWithoutGrid, IsOne) {
    engine::testing::Harness h;
    MainMenuBuilder* builder = nullptr;
    h.Build("columns", [&](engine::Scene&) { builder = &Look::AppCanvas("Menu").AddComponent<MainMenuBuilder>(); });
    // A missing grid gets the same smallest answer as one that is too narrow, so a caller does not
    // receive zero columns.
    EXPECT_EQ(builder->CountColumns(nullptr), 1);
}

// Filling the lists

using MainMenuBuilderTest = MenuFixture;

TEST_F(MainMenuBuilderTest, ActiveGamesGetCardsInOrderAndTheSoonCardsFollow) {
    std::shared_ptr<engine::Texture> chest;
    Content = [&](DataDownloader& dd) {
        // "Спрятан" is the game marked inactive. It has a table entry and a stored picture like
        // "Сундучок", so only its flag keeps it out of the list.
        dd.GamesData = std::vector{GameRecord("g1", "Сундучок"), GameRecord("g2", "Спрятан", false),
                                   GameRecord("g3", "Лесная тропинка"), GameRecord("g4", "Радуга")};
        dd.GmToIcon = {{"g1", "media/chest.png"}, {"g2", "media/hidden.png"}};
        chest = StorePicture("media/chest.png");
        StorePicture("media/hidden.png");
    };
    Open();
    EXPECT_EQ(Names(*games.GamePanel),
              (std::vector<std::string>{"Сундучок", "Лесная тропинка", "Радуга", "Soon1", "Soon2", "Soon3"}));
    EXPECT_EQ(games.GamePanel->Child("Сундучок")->GetComponentInChildren<engine::RawImage>()->Texture, chest);
    // A game the table has no picture for keeps the card's own.
    auto& fresh = builder->GameHolderPref.Instantiate(*games.GamePanel, "fresh");
    // The fresh card is put into the same panel after the names were compared; earlier it would
    // have turned up among them.
    EXPECT_EQ(games.GamePanel->Child("Радуга")->GetComponentInChildren<engine::RawImage>()->Texture,
              fresh.GetComponentInChildren<engine::RawImage>()->Texture);
    // The games are named in Russian; the card shows the name in the language of the menu.
    EXPECT_EQ(games.GamePanel->Find("Сундучок/Title")->GetComponent<engine::Text>()->GetText(), "Treasure chest");
    // A name without a translation is shown as it stands. The objects keep their Russian names in
    // both cases, which is why Child and Find use them.
    EXPECT_EQ(games.GamePanel->Find("Радуга/Title")->GetComponent<engine::Text>()->GetText(), "Радуга");
    auto* grid = games.GamePanel->GetComponent<engine::GridLayout>();
    EXPECT_EQ(grid->Constraint, engine::GridConstraint::FixedColumnCount);
    // The grid is held to the number of columns counted for its own width, so the two must agree.
    EXPECT_EQ(grid->ConstraintCount, builder->CountColumns(grid));
    EXPECT_EQ(ErrorsBesidesArt(h), std::vector<std::string>{});
}

TEST_F(MainMenuBuilderTest, WithoutGamesOnlyTheSoonCardsAreThere) {
    Content = [](DataDownloader& dd) { dd.GamesData = std::vector<Kerrow::Game>{}; };
    // Takes away one of the three templates. The number of soon cards follows the templates, as
    // two cards are then expected.
    Adjust = [](MainMenuBuilder& b) { b.SoonGameGolderPrefs.resize(2); };
    Open();
    EXPECT_EQ(Names(*games.GamePanel), (std::vector<std::string>{"Soon1", "Soon2"}));
}

TEST_F(MainMenuBuilderTest, OnlyTheGamesWithAScenePressAndTheirPressLoadsTheScene) {
    int loads = 0;
    // A small scene in place of the real game. Its four empty preload steps give the loading bar
    // several stages to pass through, and `loads` counts how often the preloading is asked for.
    engine::SceneManager::Register("Game2", engine::SceneDefinition{
                                                .Build = [](engine::Scene&) { GameObject::Create("Forest"); },
                                                .Preload = [&loads] {
                                                    ++loads;
                                                    return std::vector<std::function<void()>>(4, [] {});
                                                },
                                            });
    Content = [](DataDownloader& dd) {
        dd.GamesData = std::vector{GameRecord("g1", "Радуга"), GameRecord("g3", "Лесная тропинка")};
    };
    Open();
    // These two lines secure what the test rests on: one of the games has a scene in the table and
    // the other has not.
    ASSERT_TRUE(Scenes::GameLevels.count("Лесная тропинка"));
    ASSERT_FALSE(Scenes::GameLevels.count("Радуга"));

    EXPECT_TRUE(games.GamePanel->Child("Радуга")->GetComponent<engine::Button>()->Press());
    // A few steps give a load started by mistake the time to show itself.
    h.Step(3);
    EXPECT_FALSE(loading.LoadingScreen->ActiveSelf()) << "a game without a scene has no press";
    EXPECT_EQ(loads, 0);

    games.GamePanel->Child("Лесная тропинка")->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(loading.LoadingScreen->ActiveSelf());
    std::vector<float> fills;
    ASSERT_TRUE(h.StepUntil(
        [&] {
            // Read once per poll. The bar belongs to the menu's scene and polling goes on until
            // the new scene is active, so the reference is tested before each reading.
            if (loading.progressLoading) fills.push_back(loading.progressLoading->FillAmount);
            return engine::SceneManager::ActiveName() == "Game2";
        },
        10));
    EXPECT_EQ(loads, 1);
    ASSERT_FALSE(fills.empty());
    // Equal neighbours are allowed, as the bar may stand still between two steps, but it must not
    // run backwards.
    for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]);
    EXPECT_NE(h.Find("Forest"), nullptr);
}

TEST_F(MainMenuBuilderTest, AGameWhoseSceneCannotOpenLeavesTheMenuAsItWas) {
    // "Лесная тропинка" is a game with a scene, but this run has none registered under its name.
    Content = [](DataDownloader& dd) { dd.GamesData = std::vector{GameRecord("g3", "Лесная тропинка")}; };
    Open();
    games.GamePanel->Child("Лесная тропинка")->GetComponent<engine::Button>()->Press();
    h.Step(3);
    // The message names the scene and not the game, so the game's name has been translated through
    // the table by then.
    EXPECT_TRUE(h.Logged("Scene 'Game2' is not registered"));
    EXPECT_EQ(engine::SceneManager::ActiveName(), "menu");
    EXPECT_FALSE(loading.LoadingScreen->ActiveSelf()) << "no bar that never fills";
}

TEST_F(MainMenuBuilderTest, AnEmptyLifehackListIsAsTallAsItsPaddingsLessOneGap) {
    Content = [](DataDownloader& dd) { dd.Lifehacks = std::vector<Kerrow::Lifehack>{}; };
    Open();
    auto* grid = lifehacks.LifehackPanel->GetComponent<engine::GridLayout>();
    // An empty list counts as having one gap too few. With a gap of 20 and paddings of 30 and 30,
    // for example, the height would be 40.
    const float expected = -grid->Spacing.y + grid->Padding.Bottom + grid->Padding.Top;
    EXPECT_FLOAT_EQ(lifehacks.LifehackContent->SizeDelta.y, expected);
    // The height was set while the screen was hidden. Showing it and running the layout checks
    // that the layout leaves that height alone.
    lifehacks.Canvas->SetActive(true);
    engine::Canvas::LayoutAll();
    EXPECT_FLOAT_EQ(lifehacks.LifehackContent->Height(), expected);
}

// The cells and the list's height are worked out before the screen is ever shown; shown, the
// cards are one a row, full width, in the reference card's proportion, and the list ends with
// the last card.
TEST_F(MainMenuBuilderTest, TheListsHaveOneFullWidthCardARowAndAreAsTallAsTheirCards) {
    Content = [](DataDownloader& dd) {
        dd.Lifehacks = std::vector{LifehackRecord("l1", "Ходим на носочках"), LifehackRecord("l2", "Прыгаем"),
                                   LifehackRecord("l3", "Ползём")};
        dd.Exercises = std::vector{ExerciseRecord("e1", "Лягушка"), ExerciseRecord("e2", "Цапля")};
    };
    Open();
    struct List {
        engine::GameObject* Screen;
        engine::GameObject* Panel;
        engine::RectTransform* Content;
        std::vector<std::string> Cards;
    };
    for (const List& list : {List{lifehacks.Canvas.Get(), lifehacks.LifehackPanel.Get(), lifehacks.LifehackContent.Get(),
                                  {"Ходим на носочках", "Прыгаем", "Ползём"}},
                             List{parents.ChooseModeCanvas.Get(), parents.ExPanel.Get(), parents.ExContent.Get(),
                                  {"Лягушка", "Цапля"}}}) {
        SCOPED_TRACE(list.Screen->Name());
        EXPECT_EQ(Names(*list.Panel), list.Cards);
        list.Screen->SetActive(true);
        // The screen was hidden until now, so the layout is run by hand before any width is read.
        engine::Canvas::LayoutAll();
        auto* grid = list.Panel->GetComponent<engine::GridLayout>();
        const float w = list.Panel->GetComponent<engine::RectTransform>()->Width();
        EXPECT_FLOAT_EQ(grid->CellSize.x, w);
        // The reference card is 1400 by 250: a list 1400 wide has cells 250 high, and one 700 wide
        // has cells 125 high.
        EXPECT_FLOAT_EQ(grid->CellSize.y, w * 250 / 1400);
        const auto* last = list.Panel->Children().back()->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(last->Width(), w);
        // The last card stands exactly the bottom padding above the panel's lower edge, so the
        // height that was worked out leaves no empty strip and cuts nothing off.
        EXPECT_NEAR(last->RectInParent().y, grid->Padding.Bottom, 0.01f);
        // Hidden again, so that the two lists' screens are not shown together.
        list.Screen->SetActive(false);
    }
}

TEST_F(MainMenuBuilderTest, MatsAreNamedByTheirNamesAndShowThem) {
    Content = [](DataDownloader& dd) { dd.Mats = std::vector{MatRecord(1, "Ёжик"), MatRecord(2, "Морская галька")}; };
    Open();
    auto& content = mats.MatContent->gameObject();
    EXPECT_EQ(Names(content), (std::vector<std::string>{"Ёжик", "Морская галька"}));
    mats.Canvas->SetActive(true);
    h.Step();
    engine::Canvas::LayoutAll();
    EXPECT_EQ(content.Find("Морская галька/Title")->GetComponent<engine::Text>()->GetText(), "Морская галька");
}

// The start sequence: a template or an array that is missing is named in the log, its list
// stays empty and everything else is still filled.
struct MissingCase {
    // The list that is expected to stay empty. Content and Adjust hold the change that causes it,
    // and one of the two is null in each case; Error is the single line the log must then hold.
    const char* Missing;
    std::function<void(DataDownloader&)> Content;
    std::function<void(MainMenuBuilder&)> Adjust;
    const char* Error;
};

class StartSequence : public MenuFixture, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(StartSequence, NamesWhatIsMissingAndFillsTheRest) {
    const MissingCase& c = GetParam();
    Content = [&](DataDownloader& dd) {
        dd.GamesData = std::vector{GameRecord("g1", "Радуга")};
        dd.Lifehacks = std::vector{LifehackRecord("l1", "Прыгаем")};
        dd.Exercises = std::vector{ExerciseRecord("e1", "Цапля")};
        dd.Mats = std::vector{MatRecord(1, "Ёжик")};
        dd.BackgroundImage = "media/sky.png";
        StorePicture("media/sky.png");
        // Runs last, so that a case can take away an array that was filled just above.
        if (c.Content) c.Content(dd);
    };
    Adjust = c.Adjust;
    Open();
    // Compared as a whole list, so a second error fails the test just as a missing one does.
    EXPECT_EQ(ErrorsBesidesArt(h), std::vector<std::string>{c.Error});
    const std::string missing = c.Missing;
    // One game and three soon cards make 4. Without the game template or the array the soon cards
    // are left out as well, so the panel is empty and not at 3.
    EXPECT_EQ(games.GamePanel->Children().size(), missing == "games" ? 0u : 4u);
    EXPECT_EQ(lifehacks.LifehackPanel->Children().size(), missing == "lifehacks" ? 0u : 1u);
    EXPECT_EQ(parents.ExPanel->Children().size(), missing == "exercises" ? 0u : 1u);
    EXPECT_EQ(mats.MatContent->gameObject().Children().size(), missing == "mats" ? 0u : 1u);
    // The steps after the lists still ran.
    EXPECT_EQ(games.Background->Texture, MediaStorage::GetImage(std::string("sky.png")));
    // The press shows that the button was wired up after the failed list: the request has to
    // arrive at the gate.
    EXPECT_TRUE(games.Share->Press());
    EXPECT_EQ(gate.Asked, 1);
}

// The first four cases remove a template and the last four an array. A case is named by the first
// word of its error, so "GamePrefab is null" becomes "GamePrefab"; GoogleTest needs these names to
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Missing, StartSequence,
    ::testing::Values(
        MissingCase{"games", nullptr, [](MainMenuBuilder& b) { b.GameHolderPref = {}; }, "GamePrefab is null"},
        MissingCase{"lifehacks", nullptr, [](MainMenuBuilder& b) { b.LifehackHolderPref = {}; }, "LifehackPrefab is null"},
        MissingCase{"exercises", nullptr, [](MainMenuBuilder& b) { b.ExerciseHolderPref = {}; }, "ExercisePrefab is null"},
        MissingCase{"mats", nullptr, [](MainMenuBuilder& b) { b.MatHolderPref = {}; }, "MatPrefab is null"},
        MissingCase{"games", [](DataDownloader& dd) { dd.GamesData.reset(); }, nullptr, "Games array is null"},
        MissingCase{"lifehacks", [](DataDownloader& dd) { dd.Lifehacks.reset(); }, nullptr, "Lifehacks array is null"},
        MissingCase{"exercises", [](DataDownloader& dd) { dd.Exercises.reset(); }, nullptr, "Exercises array is null"},
        MissingCase{"mats", [](DataDownloader& dd) { dd.Mats.reset(); }, nullptr, "Mats array is null"}),
    [](const auto& info) { return std::string(info.param.Error).substr(0, std::string(info.param.Error).find(' ')); });

struct LookCase {
    int Language;
    bool Online;
    std::string Background;
};

class MenuLooks : public MenuFixture, public ::testing::WithParamInterface<LookCase> {
protected:
    void TearDown() override {
        // The flag is static and would stay false for later tests. TearDown also runs after a
        // failed check, so it is put back here and not at the end of the test.
        DataDownloader::InternetConnection = true;
        MenuFixture::TearDown();
    }
};

TEST_P(MenuLooks, TheLogoTheNoticeAndTheBackgroundFollowTheLanguageAndTheContent) {
    const LookCase& c = GetParam();
    // The language and the connection are set before Open, because the menu takes its logo and the
    // notice from them while it is being built.
    GameData::SetLanguage(c.Language);
    DataDownloader::InternetConnection = c.Online;
    std::shared_ptr<engine::Texture> meadow, built;
    Content = [&](DataDownloader& dd) {
        dd.BackgroundImage = c.Background;
        if (!c.Background.empty()) meadow = StorePicture(c.Background);
    };
    Adjust = [&](MainMenuBuilder& b) {
        // Remembers the picture the screen was made with before the content can replace it; the
        // case without a background expects to find it again.
        built = b.Background->Texture;
        // Sprites of their own, so that the two can be told apart even while the art is missing.
        b.logo_en = engine::Sprite::Create(std::make_shared<engine::Texture>(2, 1));
        b.logo_ru = engine::Sprite::Create(std::make_shared<engine::Texture>(2, 1));
    };
    Open();
    EXPECT_EQ(builder->logo->Sprite, c.Language == SystemLanguage::Russian ? builder->logo_ru : builder->logo_en);
    EXPECT_EQ(games.NoInternet->ActiveSelf(), !c.Online);
    EXPECT_EQ(games.Background->Texture, c.Background.empty() ? built : meadow);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuLooks,
                         ::testing::Values(LookCase{SystemLanguage::Russian, false, "media/meadow.png"},
                                           LookCase{SystemLanguage::English, true, ""}));

// The language plate

TEST_F(MainMenuBuilderTest, TheCurrentLanguageOnlyHidesThePlateAndAnotherReloadsTheContent) {
    int downloads = 0;
    // An empty scene that counts how often it is built, so the test sees a reload of the content
    // without any download.
    engine::SceneManager::Register(Scenes::Downloading, [&](engine::Scene&) { ++downloads; });
    // Has to match the button pressed first, since that press is about choosing the language
    // already in use.
    GameData::SetLanguage(SystemLanguage::Russian);
    Open();
    games.langPlate->SetActive(true);
    EXPECT_TRUE(games.RU->Press());
    // A scene change gets a step in which to happen; without it a count of 0 would prove little.
    h.Step();
    EXPECT_FALSE(games.langPlate->ActiveSelf());
    EXPECT_EQ(downloads, 0);
    EXPECT_EQ(engine::SceneManager::ActiveName(), "menu");

    games.langPlate->SetActive(true);
    EXPECT_TRUE(games.EN->Press());
    h.Step();
    // The choice must be stored as well as acted on, as the content is loaded again after the
    // language has changed.
    EXPECT_EQ(GameData::Language(), SystemLanguage::English);
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(engine::SceneManager::ActiveName(), Scenes::Downloading);
}

// The grown-ups' buttons of the games screen

TEST_F(MainMenuBuilderTest, EveryGrownUpsButtonAsksTheGateFirst) {
    auto links = std::make_unique<LinkRecorder>();
    // The recorder itself is moved into the service on the next line, so the shared list of opened
    // links is taken out first.
    auto opened = links->Opened;
    engine::Links::SetService(std::move(links));
    Open();
    // In place of the menu's own share panel.
    auto share = std::make_shared<ShareRecorder>();
    engine::ShareSheet::SetService(share);
    auto* machine = &menu->Machine;
    const OutwardLinks& settings = AppSettings::Links();

    // Done tells whether the button's action has taken place, which lets one loop treat links,
    // sharing and the review alike.
    struct Row {
        engine::Button* Button;
        std::function<bool()> Done;
    };
    // The review row stands last, because passing its gate moves the state machine away from the
    // main state.
    const Row rows[] = {
        {games.InstagramLink.Get(), [&] { return !opened->empty() && opened->back() == settings.Messenger; }},
        {games.VKLink.Get(), [&] { return !opened->empty() && opened->back() == settings.VK; }},
        {games.YoutubeLink.Get(), [&] { return !opened->empty() && opened->back() == settings.YouTube; }},
        {games.OKLink.Get(), [&] { return !opened->empty() && opened->back() == settings.OK; }},
        {games.Share.Get(), [&] { return share->Requests.size() == 1; }},
        {games.ReviewButton.Get(), [&] { return machine->Current && machine->Current->Is<ReviewState>(); }},
    };
    int asked = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Button->gameObject().Name());
        const std::size_t linksBefore = opened->size();
        ASSERT_TRUE(row.Button->Press());
        // Exactly one request per button: a second question, or none, puts the two counts apart.
        EXPECT_EQ(gate.Asked, ++asked);
        EXPECT_EQ(opened->size(), linksBefore) << "nothing leaves before the gate is passed";
        // Done looks at the latest link, so for a link button this also requires its address to
        // differ from that of the button before.
        EXPECT_FALSE(row.Done());
        gate.Pass();
        EXPECT_TRUE(row.Done());
    }
    // Sharing and the review open no link, so of six buttons four leave an entry.
    EXPECT_EQ(opened->size(), 4u);
}

TEST_F(MainMenuBuilderTest, WithoutTheGateTheGrownUpsButtonsDoNothing) {
    auto links = std::make_unique<LinkRecorder>();
    auto opened = links->Opened;
    engine::Links::SetService(std::move(links));
    Adjust = [](MainMenuBuilder& b) { b.ThroughGate = nullptr; };
    Open();
    auto share = std::make_shared<ShareRecorder>();
    engine::ShareSheet::SetService(share);
    for (auto* button : {games.InstagramLink.Get(), games.VKLink.Get(), games.YoutubeLink.Get(), games.OKLink.Get(),
                         games.Share.Get(), games.ReviewButton.Get()})
        button->Press();
    EXPECT_TRUE(opened->empty());
    EXPECT_TRUE(share->Requests.empty());
    // Each of the six presses has to report the missing gate once, and none may fall through to
    // its action.
    EXPECT_EQ(Count(h.Errors(), "ThroughGate is null"), 6);
    EXPECT_TRUE(menu->Machine.Current->Is<MainState>());
}

// Sharing

struct ShareCase {
    // The language to set before opening the menu; the remaining fields are what the share request
    // must then contain. RussianSite picks the expected address and also names the case.
    int Language;
    std::string Title, Subject;
    bool RussianSite;
};

class ShareApp : public MenuFixture, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ShareApp, SharesTheTextsAndTheSiteOfTheLanguage) {
    const ShareCase& c = GetParam();
    GameData::SetLanguage(c.Language);
    Open();
    // In place of the menu's own share panel.
    auto share = std::make_shared<ShareRecorder>();
    engine::ShareSheet::SetService(share);
    // Called directly and not through the button, so the gate plays no part here.
    builder->ShareApp();
    ASSERT_EQ(share->Requests.size(), 1u);
    EXPECT_EQ(share->Requests[0].Title, c.Title);
    EXPECT_EQ(share->Requests[0].Subject, c.Subject);
    EXPECT_EQ(share->Requests[0].Text, c.RussianSite ? AppSettings::Links().ShareRu : AppSettings::Links().ShareEn);
    // If the two addresses were the same, the check above could not tell the languages apart.
    EXPECT_NE(AppSettings::Links().ShareRu, AppSettings::Links().ShareEn);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShareApp,
                         ::testing::Values(ShareCase{SystemLanguage::Russian, "Поделиться", "Рекомендую приложение ЗАВИКОМ!", true},
                                           ShareCase{SystemLanguage::English, "Share", "I recommend the application ZAVIKOM!", false}),
                         [](const auto& info) { return info.param.RussianSite ? std::string("ru") : std::string("en"); });

}  // namespace
