#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/Touchable.h"

using engine::Anchor;
using engine::EventSystem;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Widgets;

namespace {

class Counter : public engine::Behaviour, public engine::Touchable {
public:
    int Touches = 0;
    void OnTouch() override { ++Touches; }
};

}  // namespace

class InputTest : public UiTest {};

TEST_F(InputTest, TouchesGoToTheTopmostObjectInReverseDrawingOrder) {
    GameObject *under = nullptr, *over = nullptr, *label = nullptr, *clipped = nullptr;
    _harness.Build("hits", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        under = &Widgets::Image("Under", canvas, {1, 0, 0, 1}).gameObject();
        RectTransform::On(*under).Place(Anchor::TopLeft, {0, 0}, {400, 400});
        over = &Widgets::Image("Over", canvas, {0, 0, 1, 1}).gameObject();
        RectTransform::On(*over).Place(Anchor::TopLeft, {200, -200}, {400, 400});
        // Text does not catch touches unless asked to.
        label = &Widgets::Label("Label", *over, "Hi").gameObject();
        RectTransform::On(*label).Stretch();
        // A child outside its masked parent can be neither seen nor touched there.
        auto& window = Widgets::Image("Window", canvas, {0, 1, 0, 1}).gameObject();
        RectTransform::On(window).Place(Anchor::TopLeft, {1000, 0}, {100, 100});
        window.AddComponent<engine::RectMask>();
        clipped = &Widgets::Image("Clipped", window, {1, 1, 0, 1}).gameObject();
        RectTransform::On(*clipped).Place(Anchor::TopLeft, {0, 0}, {300, 100});
    });
    Frame();
    struct Case {
        Vec2 at;
        GameObject* expected;
    };
    const Case cases[] = {
        {{100, 100}, under},     // only the first image is here
        {{300, 300}, over},      // both: the one drawn later wins
        {{500, 500}, over},      // only the second
        {{1050, 50}, clipped},   // inside the window
        {{1250, 50}, nullptr},   // the child's rectangle, but outside the window
        {{1500, 900}, nullptr},  // nothing
    };
    for (const auto& c : cases) EXPECT_EQ(EventSystem::HitTest(c.at), c.expected) << c.at.x << "," << c.at.y;

    over->GetComponent<engine::Image>()->RaycastTarget = false;
    Frame();
    EXPECT_EQ(EventSystem::HitTest({300, 300}), under);
}

TEST_F(InputTest, AButtonClicksOnlyWhenInteractableAndReleasedOverIt) {
    struct Case {
        const char* name;
        bool interactable;
        bool active;
        Vec2 releaseOffset;
        int pointerClicks;
        bool pressAccepted;
    };
    const Case cases[] = {
        {"a tap", true, true, {0, 0}, 1, true},
        {"released outside", true, true, {400, 0}, 0, true},
        {"not interactable", false, true, {0, 0}, 0, false},
        {"inactive", true, false, {0, 0}, 0, false},
    };
    for (const auto& c : cases) {
        engine::Button* button = nullptr;
        _harness.Build(c.name, [&](engine::Scene&) {
            auto& canvas = MakeCanvas();
            button = &Widgets::Button("Button", canvas, "Go", {1, 0.6f, 0.1f, 1});
            RectTransform::On(button->gameObject()).Place(Anchor::Center, {0, 0}, {300, 100});
        });
        int clicks = 0;
        button->OnClick.Add(scope, [&] { ++clicks; });
        button->Interactable = c.interactable;
        Frame();
        const Vec2 at = CenterOf(button->gameObject());
        button->gameObject().SetActive(c.active);
        EventSystem::PointerDown(1, at);
        EventSystem::PointerUp(1, at + c.releaseOffset);
        // The automation script's press goes through the same gate.
        const bool pressed = button->Press();
        EXPECT_EQ(pressed, c.pressAccepted) << c.name;
        EXPECT_EQ(clicks, c.pointerClicks + (c.pressAccepted ? 1 : 0)) << c.name;
    }
}

TEST_F(InputTest, SliderRaisesPressChangeAndReleaseAndFollowsTheFinger) {
    engine::Slider* slider = nullptr;
    _harness.Build("slider", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        slider = &Widgets::Slider("Slider", canvas, {0.9f, 0.9f, 0.9f, 1}, {1, 0, 0, 1}, {1, 1, 1, 1});
        RectTransform::On(slider->gameObject()).Place(Anchor::TopLeft, {100, -100}, {1000, 60});
        slider->MaxValue = 100;
    });
    std::vector<std::string> events;
    slider->OnPointerDown.Add(scope, [&] { events.push_back("down"); });
    slider->OnValueChanged.Add(scope, [&](float v) { events.push_back("value " + std::to_string(static_cast<int>(v))); });
    slider->OnPointerUp.Add(scope, [&] { events.push_back("up"); });
    Frame();
    EventSystem::PointerDown(1, {350, 130});
    EventSystem::PointerMove(1, {850, 130});
    EventSystem::PointerMove(1, {5000, 130});  // beyond the end: clamped
    EventSystem::PointerUp(1, {5000, 130});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "value 25", "value 75", "value 100", "up"}));

    events.clear();
    slider->SetValueWithoutNotify(10);
    slider->SetValue(10);  // no change, no event
    EXPECT_TRUE(events.empty());
    Frame();
    // The fill reaches the value and the handle stands on it.
    auto* fill = slider->FillRect.Get();
    auto* handle = slider->HandleRect.Get();
    EXPECT_NEAR(fill->AnchorMax.x, 0.1f, 1e-5f);
    EXPECT_NEAR(handle->ScreenRect().Center().x, 100 + 0.1f * 1000, 0.5f);

    slider->Interactable = false;
    EventSystem::PointerDown(1, {600, 130});
    EventSystem::PointerUp(1, {600, 130});
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(slider->Value(), 10);
}

TEST_F(InputTest, DraggingInAScrollViewScrollsAndCancelsTheButtonUnderTheFinger) {
    engine::ScrollRect* scroll = nullptr;
    engine::Button* first = nullptr;
    _harness.Build("scroll", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        scroll = &Widgets::ScrollView("List", canvas);
        RectTransform::On(scroll->gameObject()).Place(Anchor::TopLeft, {0, 0}, {400, 500});
        auto& grid = scroll->Content->gameObject().AddComponent<engine::GridLayout>();
        grid.CellSize = {400, 100};
        grid.Constraint = engine::GridConstraint::FixedColumnCount;
        grid.ConstraintCount = 1;
        for (int i = 0; i < 20; ++i) {
            auto& b = Widgets::Button("Item" + std::to_string(i), scroll->Content->gameObject(), "Item", {0.2f, 0.5f, 1, 1});
            if (i == 0) first = &b;
        }
    });
    int clicks = 0;
    first->OnClick.Add(scope, [&] { ++clicks; });
    Frame(2);
    EXPECT_FLOAT_EQ(scroll->Content->Height(), 2000);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);

    Tap({200, 50});
    EXPECT_EQ(clicks, 1);

    EventSystem::PointerDown(1, {200, 50});
    EventSystem::PointerMove(1, {200, 30});
    EventSystem::PointerMove(1, {200, -250});
    Frame(10);  // the finger rests before it lets go
    EventSystem::PointerUp(1, {200, -250});
    EXPECT_EQ(clicks, 1);  // the drag took the press
    EXPECT_NEAR(scroll->Content->AnchoredPosition.y, 300, 0.5f);

    // Let go with no speed: it stays; the wheel moves it and never past the ends.
    Frame(30);
    EXPECT_NEAR(scroll->Content->AnchoredPosition.y, 300, 0.5f);
    EventSystem::Wheel({200, 250}, {0, -100});
    Frame();
    EXPECT_NEAR(scroll->Content->AnchoredPosition.y, 1500, 0.5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
    // A row that scrolled out of the viewport cannot be touched through its edge.
    EXPECT_EQ(EventSystem::HitTest({200, 50})->Name(), "Item15");
}

TEST_F(InputTest, AFlickGlidesOnAndSlowsDown) {
    engine::ScrollRect* scroll = nullptr;
    _harness.Build("flick", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        scroll = &Widgets::ScrollView("List", canvas, {1, 1, 1, 1});
        RectTransform::On(scroll->gameObject()).Place(Anchor::TopLeft, {0, 0}, {400, 500});
        auto& grid = scroll->Content->gameObject().AddComponent<engine::GridLayout>();
        grid.CellSize = {400, 100};
        for (int i = 0; i < 100; ++i) Widgets::Rect("Item" + std::to_string(i), scroll->Content->gameObject());
    });
    Frame(2);
    EventSystem::PointerDown(1, {200, 400});
    for (int i = 1; i <= 5; ++i) {
        EventSystem::PointerMove(1, {200, 400.0f - i * 40});
        Frame();
    }
    EventSystem::PointerUp(1, {200, 200});
    const float released = scroll->Content->AnchoredPosition.y;
    const float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 1000);  // 40 units a frame at 60 frames a second
    Frame(10);
    const float glided = scroll->Content->AnchoredPosition.y - released;
    EXPECT_GT(glided, 100);
    EXPECT_LT(scroll->Velocity().y, speed);
    Frame(600);
    EXPECT_EQ(scroll->Velocity().y, 0);
}

TEST_F(InputTest, TypingGoesToTheTouchedFieldWithCyrillicLetters) {
    engine::InputField* field = nullptr;
    _harness.Build("typing", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        field = &Widgets::InputField("Name", canvas, "Name");
        RectTransform::On(field->gameObject()).Place(Anchor::TopLeft, {0, 0}, {600, 100});
        field->CharacterLimit = 8;
    });
    std::vector<std::string> ended;
    field->OnEndEdit.Add(scope, [&](const std::string& t) { ended.push_back(t); });
    Frame();
    EventSystem::TextInput("lost");  // nothing has focus yet
    Tap({300, 50});
    ASSERT_TRUE(field->IsFocused());
    EventSystem::TextInput("Ёжик");
    EventSystem::TextInput(" и ёлка");  // cut at 8 code points
    EXPECT_EQ(field->GetText(), "Ёжик и ё");
    EventSystem::KeyDown(engine::Key::Backspace);
    EventSystem::KeyDown(engine::Key::Backspace);
    EXPECT_EQ(field->GetText(), "Ёжик и");
    EventSystem::KeyDown(engine::Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ёжик и"}));
    field->Interactable = false;
    Tap({300, 50});
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputTest, WorldObjectsHearTouchesThatNoUiObjectCatches) {
    Counter *back = nullptr, *front = nullptr;
    GameObject* cover = nullptr;
    _harness.Build("world", [&](engine::Scene&) {
        auto& camera = GameObject::Create("Camera");
        camera.AddComponent<engine::Camera>().OrthographicSize = 5;  // 108 pixels a unit on 1080
        auto disc = engine::Sprite::Circle(50);                         // one unit across
        auto sprite = [&](const char* name, Vec2 at, float depth) -> Counter& {
            auto& o = GameObject::Create(name);
            o.transform.LocalPosition = at;
            o.transform.Depth = depth;
            o.AddComponent<engine::SpriteRenderer>().Sprite = disc;
            o.AddComponent<engine::TouchArea>();
            return o.AddComponent<Counter>();
        };
        front = &sprite("Front", {0.3f, 0}, 2);
        back = &sprite("Back", {0, 0}, 1);
        auto& canvas = MakeCanvas();
        cover = &Widgets::Image("Cover", canvas, {1, 1, 1, 0.5f}).gameObject();
        RectTransform::On(*cover).Place(Anchor::TopLeft, {0, 0}, {1200, 1080});
    });
    Frame();
    // The screen's centre is world (0, 0); x = 0.3 lies 32 pixels to the right.
    Tap({960 + 20, 540});  // under the cover: the UI takes it
    EXPECT_EQ(front->Touches + back->Touches, 0);
    cover->SetActive(false);
    Frame();
    Tap({960 + 20, 540});  // both sprites are here: the one drawn on top hears it
    Tap({960 - 40, 540});  // only the back one
    EXPECT_EQ(front->Touches, 1);
    EXPECT_EQ(back->Touches, 1);
}

// A press belongs to the screen that was shown when it began. A button opens a panel whose own
// button lies right under the finger: the second tap of a double tap lands there before anyone
// could have seen it and presses nothing; a tap a moment later presses it.
TEST_F(InputTest, ATouchOnWhatHasJustComeUpPressesNothingAndOneAMomentLaterDoes) {
    engine::Button *open = nullptr, *inside = nullptr;
    GameObject* panel = nullptr;
    _harness.Build("panel", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        open = &Widgets::Button("Open", canvas, "Open", {1, 0.6f, 0.1f, 1});
        RectTransform::On(open->gameObject()).Place(Anchor::Center, {0, 0}, {300, 100});
        panel = &Widgets::Image("Panel", canvas, {1, 1, 1, 1}).gameObject();
        RectTransform::On(*panel).Stretch();
        panel->AddComponent<engine::CanvasGroup>();
        inside = &Widgets::Button("Inside", *panel, "Inside", {0.2f, 0.5f, 1, 1});
        RectTransform::On(inside->gameObject()).Place(Anchor::Center, {0, 0}, {300, 100});
        panel->SetActive(false);
    });
    open->OnClick.Add(scope, [&] { panel->SetActive(true); });
    int clicks = 0;
    inside->OnClick.Add(scope, [&] { ++clicks; });
    Frame();
    const Vec2 at = CenterOf(open->gameObject());

    struct Case {
        double after;  // seconds from the frame that first drew the panel to the second tap
        bool pressed;
    };
    const Case cases[] = {
        {0.0, false},                                 // at once
        {0.05, false},                                // a quick double tap
        {EventSystem::SETTLE_SECONDS - 0.05, false},  // a slow one
        {EventSystem::SETTLE_SECONDS + 0.05, true},   // a deliberate tap on what is now shown
    };
    for (const auto& c : cases) {
        panel->SetActive(false);
        _harness.Advance(1);
        Tap(at);
        ASSERT_TRUE(panel->ActiveSelf());
        Frame();
        _harness.Advance(c.after);
        clicks = 0;
        EventSystem::PointerDown(1, at);
        EXPECT_EQ(inside->IsPressed(), c.pressed) << c.after << " s: the pressed look";
        EventSystem::PointerUp(1, at);
        EXPECT_EQ(clicks, c.pressed ? 1 : 0) << c.after << " s";
    }

    // A press whose button is drawn anew while the finger is down (its panel let touches
    // through for a moment, as a panel on its way out does) began on the screen before:
    // letting go over the button presses nothing.
    _harness.Advance(1);
    clicks = 0;
    EventSystem::PointerDown(1, at);
    ASSERT_TRUE(inside->IsPressed());
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    group->BlocksRaycasts = false;
    Frame();
    group->BlocksRaycasts = true;
    Frame();
    EventSystem::PointerUp(1, at);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(inside->IsPressed());
}
