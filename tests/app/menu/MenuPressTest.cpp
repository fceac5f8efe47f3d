#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/menu/ItemCards.h"
#include "app/menu/MenuStates.h"
#include "engine/object/SceneManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/window/Display.h"
#include "menu/MenuFixture.h"

using engine::EventSystem;
using engine::GameObject;
using engine::RectF;
using engine::Vec2;

namespace {

// The menu drawn headless, so that a touch reaches what lies where it lands and the frame can be
// looked at.
class MenuPress : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        EventSystem::Reset();
        auto display = std::make_unique<engine::Display>(true, 960, 540);
        _display = display.get();
        engine::Runtime::SetDriver(std::move(display));
        Content = [](DataDownloader& dd) {
            dd.GamesData = std::vector{GameRecord("g1", "Сундучок"), GameRecord("g2", "Лесная тропинка")};
            dd.Exercises = std::vector{ExerciseRecord("e1", "Jumping frog")};
        };
        Open();
    }
    void TearDown() override {
        engine::Runtime::SetDriver(nullptr);
        EventSystem::Reset();
        MenuFixture::TearDown();
    }

    // Shows one screen and lets it stand a moment, so that it takes touches.
    void Show(GameObject& screen) {
        for (GameObject* o : {games.GameCanvas.Get(), parents.ChooseModeCanvas.Get()}) o->SetActive(o == &screen);
        h.Advance(EventSystem::SETTLE_SECONDS + 0.1);
    }
    static RectF RectOf(const GameObject& object) { return object.GetComponent<engine::RectTransform>()->ScreenRect(); }
    // The part of `object` that its lists' views let through.
    static RectF Visible(const GameObject& object) {
        RectF r = RectOf(object);
        for (const GameObject* o = object.Parent(); o; o = o->Parent())
            if (o->GetComponent<engine::RectMask>()) r = r.Intersect(RectOf(*o));
        return r;
    }
    // The drawn frame's bytes inside `r`.
    std::vector<std::uint8_t> Pixels(const RectF& r) const {
        SDL_Surface* frame = _display->Frame();
        std::vector<std::uint8_t> out;
        const int x0 = std::max(0, int(r.x)), y0 = std::max(0, int(r.y));
        const int x1 = std::min(frame->w, int(r.x + r.w)), y1 = std::min(frame->h, int(r.y + r.h));
        const int bytes = frame->format->BytesPerPixel;
        for (int y = y0; y < y1; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch;
            out.insert(out.end(), row + x0 * bytes, row + x1 * bytes);
        }
        return out;
    }
    static double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        if (a.size() != b.size() || a.empty()) return 0;
        double sum = 0;
        for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
        return sum / double(a.size());
    }

    engine::Display* _display = nullptr;
};

bool Within(const GameObject* object, const GameObject& ancestor) {
    for (; object; object = object->Parent())
        if (object == &ancestor) return true;
    return false;
}

void Buttons(GameObject& object, std::vector<engine::Button*>& out) {
    if (!object.ActiveSelf()) return;
    if (auto* b = object.GetComponent<engine::Button>()) out.push_back(b);
    for (auto& child : object.Children()) Buttons(*child, out);
}

// Every button and card of the games screen and the parents' screen looks pressed while the
// finger is on it, "soon" cards included, and lets go without a press when the finger slides off.
TEST_F(MenuPress, EveryButtonAndCardLooksPressedWhileTheFingerIsOnIt) {
    struct Screen {
        GameObject* Object;
        std::size_t Buttons;  // at least, the cards in view among them
    };
    for (const Screen& screen : {Screen{games.GameCanvas.Get(), 15}, Screen{parents.ChooseModeCanvas.Get(), 7}}) {
        Show(*screen.Object);
        std::vector<engine::Button*> buttons;
        Buttons(*screen.Object, buttons);
        std::size_t tried = 0;
        for (auto* button : buttons) {
            const RectF rect = Visible(button->gameObject());
            const Vec2 at = rect.Center();
            // What lies under the finger there, in view.
            if (rect.Empty() || !Within(EventSystem::HitTest(at), button->gameObject())) continue;
            ++tried;
            const auto before = Pixels(rect);
            EventSystem::PointerDown(1, at);
            h.Step();
            const auto pressed = Pixels(rect);
            EventSystem::PointerMove(1, {at.x + 2000, at.y});
            EventSystem::PointerUp(1, {at.x + 2000, at.y});
            h.Step();
            EXPECT_GE(MeanDifference(before, pressed), 6.0) << button->gameObject().Path() << " does not look pressed";
        }
        EXPECT_GE(tried, screen.Buttons) << screen.Object->Name();
    }
}

// A game still to come answers a press at once, the card shaking and its ribbon hopping, and
// then rests where it was; it opens nothing.
TEST_F(MenuPress, ASoonCardAnswersAPressAtOnceAndOpensNothing) {
    Show(*games.GameCanvas);
    GameObject& card = *games.GamePanel->Child("Soon1");
    auto* soon = card.GetComponent<SoonCard>();
    ASSERT_NE(soon, nullptr);
    GameObject& ribbon = *soon->Ribbon;
    const RectF rect = RectOf(card);
    // The second row of cards lies at the bottom of the panel; the card's top, with its
    // ribbon, is in view.
    const Vec2 at{rect.Center().x, rect.y + 60};
    ASSERT_EQ(EventSystem::HitTest(at), &card);
    const std::string scene = engine::SceneManager::ActiveName();

    for (int press = 0; press < 2; ++press) {
        EventSystem::PointerDown(1, at);
        EventSystem::PointerUp(1, at);
        // Within a tenth of a second the card has moved and the ribbon has grown.
        float moved = 0, grown = 1;
        for (double t = 0; t < 0.1; t += h.StepSeconds()) {
            h.Step();
            moved = std::max(moved, std::abs(card.transform.LocalPosition.x));
            grown = std::max(grown, ribbon.transform.LocalScale.x);
        }
        EXPECT_GE(moved, 5.0f) << "press " << press;
        EXPECT_GE(grown, 1.05f) << "press " << press;
        h.Advance(SoonCard::ANSWER_SECONDS);
        EXPECT_FLOAT_EQ(card.transform.LocalPosition.x, 0) << "press " << press;
        EXPECT_FLOAT_EQ(ribbon.transform.LocalScale.x, 1) << "press " << press;
    }
    EXPECT_TRUE(menu->Machine.Current->Is<MainState>());
    EXPECT_TRUE(games.GameCanvas->ActiveSelf());
    EXPECT_FALSE(loading.LoadingScreen->ActiveSelf());
    h.Step(10);
    EXPECT_EQ(engine::SceneManager::ActiveName(), scene);
}

}  // namespace
