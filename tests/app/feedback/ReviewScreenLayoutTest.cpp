/*
 * Puts the feedback screen through its states at several display sizes, in English and Russian,
 * and asks ScreenProblems about each. A test case installs a display of its size, builds one scene
 * on it, then goes through a list of views, each a function that changes the scene before it is
 * checked. The views share that scene, so their order matters: the four panels are closed before
 * each view, but a change to the body stays until a later view undoes it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FeedbackFixture.h"
#include "support/ScreenCheck.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/window/Display.h"

using engine::SystemLanguage;

namespace {

struct Screen {
    int Width, Height;
    int Language;
};

// Names both the test case and its screenshots: {960, 540, Russian} gives 960x540_ru. GoogleTest
// wants such names unique and made of letters, digits and underscores; a language other than
// Russian ends in _en, so a third one would clash at the same size.
std::string NameOf(const Screen& s) {
    return std::to_string(s.Width) + "x" + std::to_string(s.Height) + (s.Language == SystemLanguage::Russian ? "_ru" : "_en");
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Screen.
void PrintTo(const Screen& s, std::ostream* os) { *os << NameOf(s); }

class ReviewScreenLayout : public ::testing::TestWithParam<Screen> {
protected:
    // The driver, the event system and the language are global and outlive the test, so they are
    // put back for the next one. The harness still exists here, while the scene, a local of the
    // test body, is already gone.
    void TearDown() override {
        engine::Runtime::SetDriver(nullptr);
        engine::EventSystem::Reset();
        engine::Localization::SetCurrentLanguage(SystemLanguage::English);
    }
    engine::testing::Harness h{1.0 / 60};
};

// Every part of the form and every panel over it, as a parent sees them: on the screen, apart,
// every text inside its box at a size one can read, every button big enough for a finger.
TEST_P(ReviewScreenLayout, EveryPartAndPanelFitsTheScreen) {
    const Screen screen = GetParam();
    engine::EventSystem::Reset();
    engine::Runtime::SetDriver(std::make_unique<engine::Display>(true, screen.Width, screen.Height));
    FeedbackScene scene(h, "http://127.0.0.1:1", screen.Language);
    scene.Form->Reload();
    h.Step(2);
    auto& root = *h.Find("Menu/ReviewCanvas");
    auto set = [&](const std::string& path, bool shown) { h.Find("Menu/ReviewCanvas/" + path)->SetActive(shown); };
    auto text = [&](const std::string& path, const std::string& value) {
        h.Find("Menu/ReviewCanvas/" + path)->GetComponent<engine::Text>()->SetText(value);
    };
    // A panel over the form is checked by itself: it dims what lies under it.
    struct View {
        std::string name;
        std::function<void()> show;
        // Path of the one panel to check; if its first character is the terminator, the whole
        // canvas is checked.
        const char* over = "";
    };
    // promo hides WritePart and waiting then hides PromoPart, so moving either changes what the
    // views after it show.
    const View views[] = {
        {"write", [] {}},
        {"choose", [&] { set("ChooseMode", true); }, "ChooseMode"},
        {"error", [&] { set("ErrorCanvas", true); }, "ErrorCanvas"},
        {"email", [&] {
             set("EmailCanvas", true);
             set("EmailCanvas/Card/Incorrect", false);
         }, "EmailCanvas"},
        {"about", [&] { set("AboutCanvas", true); }, "AboutCanvas"},
        {"promo", [&] {
             set("Body/WritePart", false);
             set("Body/PromoPart", true);
             text("Body/PromoPart/Words/CodeBox/Promocode", "ZAV-WWWW-WWWW");
         }},
        {"waiting", [&] {
             set("Body/PromoPart", false);
             set("Body/WaitingPart", true);
         }},
    };
    // The e-mail panel with each thing its message line may say: the longest of each language.
    const bool russian = screen.Language == SystemLanguage::Russian;
    const std::pair<const char*, const char*> messages[] = {
        {"exists", russian ? "Адрес уже существует." : "Address already exists."},
        {"refused", russian ? "Адрес или фото не приняты." : "The address or the photo was not accepted."},
        {"toobig", russian ? "Фото слишком большое." : "The photo is too big."},
        {"unavailable", russian ? "Сервер сейчас недоступен. Попробуйте позже." : "The server is not available now. Please try later."},
        {"unreadable", russian ? "Не удалось прочитать ответ сервера. Попробуйте ещё раз." : "The server's answer could not be read. Please try again."},
        {"noconnection", russian ? "Нет соединения. Попробуйте ещё раз." : "No connection. Please try again."},
    };
    std::vector<View> all(std::begin(views), std::end(views));
    // The text is copied into each function, since show runs after this loop has ended.
    for (const auto& [name, message] : messages)
        all.push_back({name, [&, message = std::string(message)] {
                           set("EmailCanvas", true);
                           set("EmailCanvas/Card/Incorrect", true);
                           text("EmailCanvas/Card/Incorrect", message);
                       }, "EmailCanvas"});
    // While a later visit asks: the screen as a whole, Home and Back included.
    all.push_back({"asking", [&] {
                       // WaitingPart is still on from the view of that name; putting out all three
                       // lets this view follow any of them.
                       for (const char* part : {"Body/WritePart", "Body/PromoPart", "Body/WaitingPart"}) set(part, false);
                       set("Body/AskingPart", true);
                   }});
    for (const auto& view : all) {
        for (const char* panel : {"ChooseMode", "ErrorCanvas", "EmailCanvas", "AboutCanvas"}) set(panel, false);
        view.show();
        h.Step(2);
        auto& checked = *view.over ? *h.Find("Menu/ReviewCanvas/" + std::string(view.over)) : root;
        // Comparing with an empty list prints the problems themselves on failure, and EXPECT lets
        // the remaining views run.
        EXPECT_EQ(ScreenProblems(checked), std::vector<std::string>{}) << view.name;
        SaveScreenshotIfAsked("review_" + view.name + "_" + NameOf(screen));
    }
}

// Five sizes in both languages and the widest in Russian only: eleven cases, from square to about
// 2.37 to 1.
INSTANTIATE_TEST_SUITE_P(Screens, ReviewScreenLayout,
                         ::testing::Values(Screen{1920, 1080, SystemLanguage::English}, Screen{1920, 1080, SystemLanguage::Russian},
                                           Screen{960, 540, SystemLanguage::English}, Screen{960, 540, SystemLanguage::Russian},
                                           Screen{1024, 768, SystemLanguage::English}, Screen{1024, 768, SystemLanguage::Russian},
                                           Screen{1080, 1080, SystemLanguage::English}, Screen{1080, 1080, SystemLanguage::Russian},
                                           Screen{2340, 1080, SystemLanguage::English}, Screen{2340, 1080, SystemLanguage::Russian},
                                           Screen{2560, 1080, SystemLanguage::Russian}),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
