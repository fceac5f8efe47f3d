#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/GameData.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/window/Display.h"
#include "menu/MenuFixture.h"
#include "menu/MenuViews.h"
#include "support/ScreenCheck.h"

using engine::GameObject;
using engine::RectF;
using engine::SystemLanguage;

namespace {

struct Screen {
    int Width, Height;
    int Language;
};

std::string NameOf(const Screen& s) {
    return std::to_string(s.Width) + "x" + std::to_string(s.Height) + (s.Language == SystemLanguage::Russian ? "_ru" : "_en");
}
void PrintTo(const Screen& s, std::ostream* os) { *os << NameOf(s); }

// What the eye checks on a screen: its controls and the words and pictures that stand on their
// own lie on the screen and apart, every control takes a touch at its middle (nothing lies over
// it), every text fits its box at no less than 32 units, and every control is at least 120
// units square: 120 pixels at 1920 × 1080, in proportion at other sizes.
struct Piece {
    GameObject* Object;
    RectF Visible;  // cut to the masks above it
};

RectF Visible(GameObject& object) {
    RectF r = object.GetComponent<engine::RectTransform>()->ScreenRect();
    for (GameObject* o = object.Parent(); o; o = o->Parent())
        if (o->GetComponent<engine::RectMask>()) r = r.Intersect(o->GetComponent<engine::RectTransform>()->ScreenRect());
    return r;
}

bool Under(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object->Parent(); o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// A picture of its own (the logo, the mascot), not a rounded shape drawn from the sliced sprite.
bool Picture(const GameObject& object) {
    auto* image = object.GetComponent<engine::Image>();
    return image && image->Sprite && !image->Sprite->Border.Any();
}

bool Control(const GameObject& object) {
    auto* selectable = object.GetComponent<engine::Selectable>();
    return selectable && selectable->Enabled();
}

void Collect(GameObject& object, std::vector<Piece>& out) {
    if (!object.ActiveSelf()) return;
    // A card of a grid is one piece, like a control, pressable or not.
    const bool card = object.Parent() && object.Parent()->GetComponent<engine::GridLayout>();
    const bool control = card || Control(object);
    if (control || object.GetComponent<engine::Text>() || object.GetComponent<engine::RawImage>() || Picture(object)) {
        const RectF visible = Visible(object);
        if (!visible.Empty()) out.push_back({&object, visible});
    }
    if (control) return;  // its insides are its own business
    for (auto& child : object.Children()) Collect(*child, out);
}

// A control that draws nothing, under others by design: the tap on a video that brings its
// transport back.
bool TapArea(const GameObject& object) {
    auto* image = object.GetComponent<engine::Image>();
    return Control(object) && image && !image->Sprite && image->Color.a == 0;
}

// A control drawn over a picture, wholly inside it, as the transport over a video.
bool OnPicture(const Piece& later, const Piece& earlier) {
    return earlier.Object->GetComponent<engine::RawImage>() && Control(*later.Object) &&
           earlier.Visible.Contains(later.Visible, 0.5f);
}

void Texts(GameObject& object, std::vector<engine::Text*>& out) {
    if (!object.ActiveSelf()) return;
    if (auto* t = object.GetComponent<engine::Text>()) out.push_back(t);
    for (auto& child : object.Children()) Texts(*child, out);
}

void Controls(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.ActiveSelf()) return;
    if (Control(object)) out.push_back(&object);
    for (auto& child : object.Children()) Controls(*child, out);
}

class MenuScreensLayout : public MenuFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine::EventSystem::Reset();
        engine::Runtime::SetDriver(std::make_unique<engine::Display>(true, GetParam().Width, GetParam().Height));
        GameData::SetLanguage(GetParam().Language);
    }
    void TearDown() override {
        engine::Runtime::SetDriver(nullptr);
        engine::EventSystem::Reset();
        DataDownloader::InternetConnection = true;
        MenuFixture::TearDown();
    }

    // What is wrong with the pieces under `root`.
    std::vector<std::string> Problems(GameObject& root) {
        std::vector<std::string> problems;
        const float scale = engine::Canvas::InOrder().front()->ScaleFactor();
        const RectF whole(0, 0, float(GetParam().Width), float(GetParam().Height));
        std::vector<Piece> pieces;
        Collect(root, pieces);
        for (auto& p : pieces)
            if (!whole.Contains(p.Visible, 0.5f)) problems.push_back(p.Object->Path() + " leaves the screen");
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                if (Under(pieces[j].Object, pieces[i].Object) || Under(pieces[i].Object, pieces[j].Object)) continue;
                if (OnPicture(pieces[j], pieces[i]) || TapArea(*pieces[i].Object) || TapArea(*pieces[j].Object)) continue;
                const RectF overlap = pieces[i].Visible.Intersect(pieces[j].Visible);
                if (!overlap.Empty() && overlap.w * overlap.h >= 1)
                    problems.push_back(pieces[i].Object->Path() + " overlaps " + pieces[j].Object->Path());
            }
        std::vector<engine::Text*> texts;
        Texts(root, texts);
        for (auto* t : texts) {
            if (t->GetText().empty()) continue;
            const std::string name = t->gameObject().Path() + " \"" + t->GetText() + "\"";
            if (!t->Fits()) problems.push_back(name + " does not fit");
            if (t->ShownFontSize() < 32) problems.push_back(name + " is drawn at " + std::to_string(t->ShownFontSize()));
        }
        std::vector<GameObject*> controls;
        Controls(root, controls);
        for (GameObject* c : controls) {
            const RectF r = c->GetComponent<engine::RectTransform>()->ScreenRect();
            if (r.w / scale < 119.5f || r.h / scale < 119.5f)
                problems.push_back(c->Path() + " is " + std::to_string(int(r.w / scale)) + " x " + std::to_string(int(r.h / scale)));
            // A control in a list may be scrolled out of sight; one in sight takes the touch.
            const RectF visible = Visible(*c);
            if (visible.Empty() || TapArea(*c)) continue;
            GameObject* hit = engine::EventSystem::HitTest({visible.x + visible.w / 2, visible.y + visible.h / 2});
            if (hit != c && !(hit && Under(hit, c)))
                problems.push_back(c->Path() + " is under " + (hit ? hit->Path() : std::string("nothing that takes touches")));
        }
        return problems;
    }
};

// Every screen and panel of the menu with the demo content, the longest of its words, and the
// notice that there is no connection; the gate's number in words, the longest one, on one line.
TEST_P(MenuScreensLayout, EveryScreenAndPanelIsOnScreenApartReadableAndPressable) {
    DataDownloader::InternetConnection = false;
    const DemoLists demo = LoadDemoLists(GetParam().Language);
    Content = [&demo](DataDownloader& dd) { FillContent(dd, demo); };
    Open();
    ASSERT_TRUE(games.NoInternet->ActiveSelf());
    for (const auto& view : MenuViews(*this, demo)) {
        // The exercise player has a layout test of its own, which plays a clip to show its
        // transport as it is while playing.
        if (view.Name == "player") continue;
        SCOPED_TRACE(view.Name);
        GameObject& shown = view.Show();
        h.Step(2);
        ASSERT_TRUE(shown.ActiveInHierarchy());
        EXPECT_EQ(Problems(shown), std::vector<std::string>{});
        if (view.Name == "gate") {
            // The gate's number in words, the longest of them too, on one line.
            auto& code = *h.Find("Menu/AgeModal/Card/ShownCode")->GetComponent<engine::Text>();
            const float width = code.gameObject().GetComponent<engine::RectTransform>()->Width();
            EXPECT_LT(code.Measure(width).y, 1.5f * float(code.ShownFontSize())) << code.GetText();
        }
        SaveScreenshotIfAsked("menu_" + view.Name + "_" + NameOf(GetParam()));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuScreensLayout,
                         ::testing::Values(Screen{1920, 1080, SystemLanguage::English}, Screen{1920, 1080, SystemLanguage::Russian},
                                           Screen{960, 540, SystemLanguage::English}, Screen{960, 540, SystemLanguage::Russian},
                                           Screen{1024, 768, SystemLanguage::English}, Screen{1024, 768, SystemLanguage::Russian},
                                           Screen{1080, 1080, SystemLanguage::English}, Screen{1080, 1080, SystemLanguage::Russian},
                                           Screen{2340, 1080, SystemLanguage::English}, Screen{2340, 1080, SystemLanguage::Russian}),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
