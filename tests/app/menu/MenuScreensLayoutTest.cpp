#include <gtest/gtest.h>

#include <functional>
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

using engine::GameObject;
using engine::RectF;
using engine::SystemLanguage;

namespace {

struct Screen {
    int Width, Height;
    int Language;
};

// What the eye checks on a screen: its controls and the words and pictures that stand on their
// own lie on the screen and apart, every text fits its box at no less than 32 units, and every
// button is at least 120 units square.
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

void Collect(GameObject& object, std::vector<Piece>& out) {
    if (!object.ActiveSelf()) return;
    // A card of a grid is one piece, like a control, pressable or not.
    const bool card = object.Parent() && object.Parent()->GetComponent<engine::GridLayout>();
    const bool control = card || object.GetComponent<engine::Selectable>() != nullptr;
    if (control || object.GetComponent<engine::Text>() || object.GetComponent<engine::RawImage>() || Picture(object)) {
        const RectF visible = Visible(object);
        if (!visible.Empty()) out.push_back({&object, visible});
    }
    if (control) return;  // its insides are its own business
    for (auto& child : object.Children()) Collect(*child, out);
}

void Texts(GameObject& object, std::vector<engine::Text*>& out) {
    if (!object.ActiveSelf()) return;
    if (auto* t = object.GetComponent<engine::Text>()) out.push_back(t);
    for (auto& child : object.Children()) Texts(*child, out);
}

void Buttons(GameObject& object, std::vector<engine::Button*>& out) {
    if (!object.ActiveSelf()) return;
    if (auto* b = object.GetComponent<engine::Button>()) out.push_back(b);
    for (auto& child : object.Children()) Buttons(*child, out);
}

class MenuScreensLayout : public MenuFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine::EventSystem::Reset();
        auto display = std::make_unique<engine::Display>(true, GetParam().Width, GetParam().Height);
        engine::Runtime::SetDriver(std::move(display));
        GameData::SetLanguage(GetParam().Language);
    }
    void TearDown() override {
        engine::Runtime::SetDriver(nullptr);
        engine::EventSystem::Reset();
        DataDownloader::InternetConnection = true;
        MenuFixture::TearDown();
    }

    // Checks the pieces under `root`, which must hold at least `least` of them.
    void Check(GameObject& root, std::size_t least) {
        SCOPED_TRACE(root.Name());
        const float scale = engine::Canvas::InOrder().front()->ScaleFactor();
        std::vector<Piece> pieces;
        Collect(root, pieces);
        EXPECT_GE(pieces.size(), least);
        const RectF whole(0, 0, float(GetParam().Width), float(GetParam().Height));
        for (auto& p : pieces) EXPECT_TRUE(whole.Contains(p.Visible, 0.5f)) << p.Object->Path() << " leaves the screen";
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                if (Under(pieces[j].Object, pieces[i].Object) || Under(pieces[i].Object, pieces[j].Object)) continue;
                const RectF overlap = pieces[i].Visible.Intersect(pieces[j].Visible);
                EXPECT_TRUE(overlap.Empty() || overlap.w * overlap.h < 1)
                    << pieces[i].Object->Path() << " overlaps " << pieces[j].Object->Path();
            }
        std::vector<engine::Text*> texts;
        Texts(root, texts);
        for (auto* t : texts) {
            if (t->GetText().empty()) continue;
            EXPECT_TRUE(t->Fits()) << t->gameObject().Path() << " \"" << t->GetText() << "\" does not fit";
            EXPECT_GE(t->ShownFontSize(), 32) << t->gameObject().Path() << " \"" << t->GetText() << "\"";
        }
        std::vector<engine::Button*> buttons;
        Buttons(root, buttons);
        for (auto* b : buttons) {
            const RectF r = b->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_GE(r.w / scale, 119.5f) << b->gameObject().Path();
            EXPECT_GE(r.h / scale, 119.5f) << b->gameObject().Path();
        }
    }

    // Shows only `shown` of the menu's screens and lays the screen out.
    void Show(std::initializer_list<GameObject*> shown) {
        for (GameObject* o : {games.GameCanvas.Get(), parents.ChooseModeCanvas.Get(), parents.AboutCanvas.Get(),
                              mats.Canvas.Get(), lifehacks.Canvas.Get(), loading.LoadingScreen.Get()})
            o->SetActive(false);
        for (GameObject* o : shown) o->SetActive(true);
        h.Step(2);
    }
};

// Names as long as the content has them, in the language of the screen.
void DemoContent(DataDownloader& dd, bool russian) {
    dd.GamesData = std::vector{GameRecord("g1", "Сундучок"), GameRecord("g2", "Лесная тропинка")};
    const char* hacks[] = {"Как превратить зарядку в весёлую игру", "Коврик в ванной", "How to turn exercise into a fun game",
                           "A mat in the bathroom"};
    const char* exercises[] = {"Цапля на одной ножке", "Лягушка-прыгушка", "Heron standing on one leg", "Jumping frog"};
    const char* mats[] = {"Морская галька", "Ёжик", "Sea pebbles and shells", "Hedgehog"};
    dd.Lifehacks.emplace();
    dd.Exercises.emplace();
    dd.Mats.emplace();
    for (int i = 0; i < 7; ++i) {
        const int pick = (russian ? 0 : 2) + i % 2;
        dd.Lifehacks->push_back(LifehackRecord("l" + std::to_string(i), hacks[pick]));
        dd.Exercises->push_back(ExerciseRecord("e" + std::to_string(i), exercises[pick]));
        dd.Mats->push_back(MatRecord(i + 1, mats[pick]));
        dd.LhToIcon["l" + std::to_string(i)] = "media/l" + std::to_string(i) + ".png";
        StorePicture("media/l" + std::to_string(i) + ".png");
    }
}

TEST_P(MenuScreensLayout, EveryScreenIsOnScreenApartReadableAndPressable) {
    DataDownloader::InternetConnection = false;
    Content = [](DataDownloader& dd) { DemoContent(dd, GameData::Language() == SystemLanguage::Russian); };
    Open();

    Show({games.GameCanvas.Get()});
    ASSERT_TRUE(games.NoInternet->ActiveSelf());
    Check(*games.GameCanvas, 15);
    Show({games.GameCanvas.Get()});
    games.langPlate->SetActive(true);
    h.Step(2);
    Check(*games.langPlate, 2);
    games.langPlate->SetActive(false);

    Show({parents.ChooseModeCanvas.Get()});
    Check(*parents.ChooseModeCanvas, 8);
    Show({parents.ChooseModeCanvas.Get(), parents.AboutCanvas.Get()});
    Check(*parents.AboutCanvas, 8);
    Show({mats.Canvas.Get()});
    Check(*mats.Canvas, 5);
    // Scrolled to the end, the last cards lie whole inside the list.
    mats.Canvas->Find("Panel/MatList")->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
    h.Step(2);
    Check(*mats.Canvas, 5);
    Show({lifehacks.Canvas.Get()});
    Check(*lifehacks.Canvas, 5);
    Show({loading.LoadingScreen.Get()});
    Check(*loading.LoadingScreen, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuScreensLayout,
                         ::testing::Values(Screen{1920, 1080, SystemLanguage::English}, Screen{1920, 1080, SystemLanguage::Russian},
                                           Screen{960, 540, SystemLanguage::Russian}, Screen{960, 540, SystemLanguage::English},
                                           Screen{2560, 1080, SystemLanguage::Russian}, Screen{1024, 768, SystemLanguage::English}),
                         [](const auto& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height) +
                                    (info.param.Language == SystemLanguage::Russian ? "_ru" : "_en");
                         });

}  // namespace
