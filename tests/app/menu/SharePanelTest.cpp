/*
 * Puts share requests into the real menu's share panel and checks what comes out: the labels, the
 * clipboard, the mailto links and the layout. A request arrives through the menu's Share button or
 * straight through ShareSheet::Show, and both lead to the panel at Menu/SharePanel. Opening a link
 * is replaced by a recorder, so a letter shows up as a string in a vector. The current language
 * outlives a single test, which is why both fixtures put English back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/AppSettings.h"
#include "app/core/GameData.h"
#include "app/menu/MenuStates.h"
#include "app/menu/SharePanel.h"
#include "engine/l10n/Localization.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Links.h"
#include "engine/platform/Share.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/Display.h"
#include "support/ScreenCheck.h"
#include "support/TestMenu.h"

using engine::GameObject;
using engine::SystemLanguage;

namespace {

// Ends in a slash so that a child's name can be appended directly, as in
// Menu/SharePanel/Card/Close.
const std::string CARD = "Menu/SharePanel/Card/";

// Records each URL and reports success without opening it. The list belongs to the fixture because
// the service itself is moved into engine::Links; the vector must therefore live as long as links
// can be opened.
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

// Keeps the requests it receives, so a test can tell whether one reached this service or was taken
// by the panel.
class Shares : public engine::ShareService {
public:
    std::vector<engine::ShareRequest> Asked;
    void Share(const engine::ShareRequest& request) override { Asked.push_back(request); }
};

// The real menu: the parents' screen with its Share button, and the share panel over it.
struct SharePanelTest : ::testing::Test {
    engine::testing::Harness h;
    std::vector<std::string> opened;
    StateMachineController* controller = nullptr;
    GameObject* panel = nullptr;

    // A fatal failure here skips the test body, so no test goes on to compare labels when the
    // localization tables did not load.
    void SetUp() override {
        ASSERT_TRUE(engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n"));
        engine::Links::SetService(std::make_unique<Opened>(opened));
        GameData::SetLanguage(SystemLanguage::English);
        h.Build("menu", [this](engine::Scene&) {
            auto menu = BuildTestMenu();
            panel = menu.Canvas.Child("SharePanel");
            controller = &menu.Controller;
        });
        h.Step();
    }
    void TearDown() override { engine::Localization::SetCurrentLanguage(SystemLanguage::English); }

    // The path must name an existing object with a Text component, since neither lookup is
    // checked.
    std::string TextOf(const std::string& path) { return h.Find(path)->GetComponent<engine::Text>()->GetText(); }
};

TEST_F(SharePanelTest, TheShareButtonShowsThePanelWithTheTitleTheSubjectAndTheLink) {
    EXPECT_FALSE(panel->ActiveSelf());
    // The Share button sits on the choose-mode screen, so that screen has to be up before the
    // button can be pressed.
    controller->Switch2ChooseMode();
    ASSERT_TRUE(h.Press("Menu/ChooseModeCanvas/Share"));
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(TextOf(CARD + "Title"), "Share");
    EXPECT_EQ(TextOf(CARD + "Subject"), "I recommend the application ZAVIKOM!");
    EXPECT_EQ(TextOf(CARD + "LinkBox/Link"), AppSettings::Links().ShareEn);
    EXPECT_EQ(TextOf(CARD + "CopyLink/Label"), "Copy link");
    EXPECT_EQ(TextOf(CARD + "SendEmail/Label"), "Send by e-mail");
    ASSERT_TRUE(h.Press(CARD + "Close"));
    EXPECT_FALSE(panel->ActiveSelf());

    // The language changes after the menu was built and the panel used once, so texts or a link
    // kept from the first showing would fail below.
    GameData::SetLanguage(SystemLanguage::Russian);
    ASSERT_TRUE(h.Press("Menu/ChooseModeCanvas/Share"));
    EXPECT_EQ(TextOf(CARD + "Title"), "Поделиться");
    EXPECT_EQ(TextOf(CARD + "Subject"), "Рекомендую приложение ЗАВИКОМ!");
    EXPECT_EQ(TextOf(CARD + "LinkBox/Link"), AppSettings::Links().ShareRu);
    EXPECT_EQ(TextOf(CARD + "CopyLink/Label"), "Скопировать ссылку");
    EXPECT_EQ(TextOf(CARD + "SendEmail/Label"), "Отправить письмом");
}

TEST_F(SharePanelTest, CopyPutsTheLinkOnTheClipboardAndSaysSoForAWhile) {
    // Goes to the ShareSheet without the Share button, so the panel has to use the link of the
    // request and not the one from the settings.
    engine::ShareSheet::Show({"Share", "I recommend the application ZAVIKOM!", "https://zavikom.com/app?from=menu"});
    auto* copied = h.Find(CARD + "Copied");
    EXPECT_FALSE(copied->ActiveSelf());
    ASSERT_TRUE(h.Press(CARD + "CopyLink"));
    EXPECT_EQ(engine::Clipboard::GetText(), "https://zavikom.com/app?from=menu");
    EXPECT_TRUE(copied->ActiveSelf());
    EXPECT_EQ(TextOf(CARD + "Copied/Text"), "Copied!");
    EXPECT_TRUE(opened.empty()) << "copying opens nothing";

    // A second copy just before the note goes keeps it for the full time again.
    auto& controller = *SharePanelController::Instance;
    // If CopiedSeconds were 2, the copies would fall at 0 and 1.5 and the first check at 2.5: past
    // the end of the first note at 2, but before the end of the second at 3.5. The last advance
    // reaches 4.5, when the note must be gone. The check needs CopiedSeconds to be more than 1.
    h.Advance(controller.CopiedSeconds - 0.5);
    ASSERT_TRUE(h.Press(CARD + "CopyLink"));
    h.Advance(1);
    EXPECT_TRUE(copied->ActiveSelf());
    h.Advance(controller.CopiedSeconds);
    EXPECT_FALSE(copied->ActiveSelf());

    // The next request starts without the note.
    ASSERT_TRUE(h.Press(CARD + "CopyLink"));
    engine::ShareSheet::Show({"Share", "Another", "https://zavikom.com/mats"});
    EXPECT_FALSE(copied->ActiveSelf());
    ASSERT_TRUE(h.Press(CARD + "CopyLink"));
    EXPECT_EQ(engine::Clipboard::GetText(), "https://zavikom.com/mats");
}

TEST_F(SharePanelTest, EmailOpensALetterWithTheSubjectAndTheLinkEncoded) {
    engine::ShareSheet::Show({"Share", "I recommend the application ZAVIKOM!", "https://zavikom.com/app"});
    ASSERT_TRUE(h.Press(CARD + "SendEmail"));
    engine::ShareSheet::Show({"Поделиться", "Рекомендую приложение ЗАВИКОМ!", "https://zavikom.ru/app"});
    ASSERT_TRUE(h.Press(CARD + "SendEmail"));
    // Subject and link both contain characters that have a meaning in a URL. Left as it is, the &
    // in "Mats & more" would end the subject field; as %26 it leaves the & before body as the only
    // separator.
    engine::ShareSheet::Show({"Share", "Mats & more: 100% fun? #1", "https://zavikom.com/app?a=1&b=2#top"});
    ASSERT_TRUE(h.Press(CARD + "SendEmail"));
    // Comparing the whole list also proves the order and that each press opened exactly one
    // letter.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "mailto:?subject=I%20recommend%20the%20application%20ZAVIKOM%21&body=https%3A%2F%2Fzavikom.com%2Fapp",
                          "mailto:?subject=%D0%A0%D0%B5%D0%BA%D0%BE%D0%BC%D0%B5%D0%BD%D0%B4%D1%83%D1%8E%20%D0%BF%D1%80%D0%B8"
                          "%D0%BB%D0%BE%D0%B6%D0%B5%D0%BD%D0%B8%D0%B5%20%D0%97%D0%90%D0%92%D0%98%D0%9A%D0%9E%D0%9C%21"
                          "&body=https%3A%2F%2Fzavikom.ru%2Fapp",
                          "mailto:?subject=Mats%20%26%20more%3A%20100%25%20fun%3F%20%231"
                          "&body=https%3A%2F%2Fzavikom.com%2Fapp%3Fa%3D1%26b%3D2%23top",
                      }));
    EXPECT_TRUE(panel->ActiveSelf()) << "the panel stays for another way to share";
}

struct Encoded {
    std::string Text;
    std::string Field;
};

TEST(MailtoEncode, EveryByteButTheUnreservedIsEncoded) {
    // Encoding works on UTF-8 bytes, so Ё, which is D0 81, becomes %D0%81. A line break becomes
    // %0D%0A whether it came as \n, \r or \r\n, and the pair is not doubled. Text that already
    // looks encoded gets no special treatment: its percent signs turn into %25.
    const std::vector<Encoded> cases{
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"&=?#%", "%26%3D%3F%23%25"},
        {"+/:@!$'()*,;", "%2B%2F%3A%40%21%24%27%28%29%2A%2C%3B"},
        {"<>\"\\^`{|}[]", "%3C%3E%22%5C%5E%60%7B%7C%7D%5B%5D"},
        {"Ёж", "%D0%81%D0%B6"},
        {"ёжик", "%D1%91%D0%B6%D0%B8%D0%BA"},
        {"🦔", "%F0%9F%A6%94"},
        {"one\ntwo", "one%0D%0Atwo"},
        {"one\r\ntwo\rthree", "one%0D%0Atwo%0D%0Athree"},
        {"%D0%81", "%25D0%2581"},
        {"\t", "%09"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MailtoEncode(c.Text), c.Field) << c.Text;
}

TEST_F(SharePanelTest, ThePanelIsTheShareServiceOnlyWhileItLives) {
    // A frame runs between the destruction and the check, so the result does not depend on whether
    // objects go at once or at the end of the frame.
    GameObject::Destroy(*h.Find("Menu"));
    h.Step();
    EXPECT_EQ(engine::ShareSheet::Service(), nullptr);

    // A recorder that was there first is put back when the panel goes.
    auto shares = std::make_shared<Shares>();
    // Has to be set before the menu is built, because the panel can only put back a service that
    // it found in place. The test keeps its own shared pointer to read Asked later.
    engine::ShareSheet::SetService(shares);
    h.Build("menu again", [](engine::Scene&) { BuildTestMenu(); });
    h.Step();
    engine::ShareSheet::Show({"Share", "Subject", "https://zavikom.com/app"});
    EXPECT_TRUE(shares->Asked.empty());
    // Looked up by path because the fixture's panel pointer belongs to the menu destroyed above.
    EXPECT_TRUE(h.Find("Menu/SharePanel")->ActiveSelf());
    GameObject::Destroy(*h.Find("Menu"));
    h.Step();
    engine::ShareSheet::Show({"Share", "Subject", "https://zavikom.com/app"});
    ASSERT_EQ(shares->Asked.size(), 1u);
    EXPECT_EQ(shares->Asked[0].Subject, "Subject");
}

// One layout run: the window size in pixels and a SystemLanguage value held as an int.
struct Screen {
    int Width, Height;
    int Language;
};
// Gives 960x540_ru, for example. GoogleTest accepts only letters, digits and underscores in a
// parameter's name, so keep to those; the screenshot's name is built from it too.
std::string NameOf(const Screen& s) {
    return std::to_string(s.Width) + "x" + std::to_string(s.Height) + (s.Language == SystemLanguage::Russian ? "_ru" : "_en");
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Screen;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const Screen& s, std::ostream* os) { *os << NameOf(s); }

class SharePanelLayout : public ::testing::TestWithParam<Screen> {
protected:
    void TearDown() override {
        engine::Runtime::SetDriver(nullptr);
        engine::EventSystem::Reset();
        engine::Localization::SetCurrentLanguage(SystemLanguage::English);
    }
    engine::testing::Harness h{1.0 / 60};
};

TEST_P(SharePanelLayout, TheCopiedPanelFitsTheScreen) {
    const Screen screen = GetParam();
    engine::EventSystem::Reset();
    // Installed before the menu is built, so that building and the first frame already see this
    // screen size.
    engine::Runtime::SetDriver(std::make_unique<engine::Display>(true, screen.Width, screen.Height));
    ASSERT_TRUE(engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n"));
    GameData::SetLanguage(screen.Language);
    h.Build("menu", [](engine::Scene&) { BuildTestMenu(); });
    h.Step();
    const bool russian = screen.Language == SystemLanguage::Russian;
    engine::ShareSheet::Show({russian ? "Поделиться" : "Share",
                              russian ? "Рекомендую приложение ЗАВИКОМ!" : "I recommend the application ZAVIKOM!",
                              russian ? AppSettings::Links().ShareRu : AppSettings::Links().ShareEn});
    // Copying brings up the note, so the layout is checked with it showing as well.
    ASSERT_TRUE(h.Press(CARD + "CopyLink"));
    h.Step(2);

    auto* panel = h.Find("Menu/SharePanel");
    ASSERT_TRUE(panel && panel->ActiveSelf());
    // Compared with an empty list, not tested for emptiness, so that a failure prints the problems
    // themselves.
    EXPECT_EQ(ScreenProblems(*panel), std::vector<std::string>{});
    SaveScreenshotIfAsked("share_panel_" + NameOf(screen));
}

// Two 16:9 sizes run in both languages, and the narrower 4:3 screen in Russian.
INSTANTIATE_TEST_SUITE_P(Screens, SharePanelLayout,
                         ::testing::Values(Screen{1920, 1080, SystemLanguage::English},
                                           Screen{1920, 1080, SystemLanguage::Russian},
                                           Screen{960, 540, SystemLanguage::English},
                                           Screen{960, 540, SystemLanguage::Russian},
                                           Screen{1024, 768, SystemLanguage::Russian}),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
