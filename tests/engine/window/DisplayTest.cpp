/*
 * Puts raw SDL events into SDL's own queue, steps a frame and checks that the controls on a small
 * canvas reacted. A click, a tap, typing and the wheel go through the same queue, and typing
 * depends on the tap before it, which gives the field its focus.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "../ui/UiTestSupport.h"

using engine::Anchor;
using engine::RectTransform;
using engine::Vec2;
using engine::Widgets;

namespace {

// SDL copies the event into its queue, so a local one will do. A result of 1 means it was queued;
// 0 would mean a filter dropped it.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    // A real mouse: SDL marks mouse events it makes up from touches with another id.
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    Push(e);
}

void Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // Down and up carry the same ids, so they belong to one touch.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
}

}  // namespace

class DisplayInput : public UiTest {
protected:
    DisplayInput() : UiTest(1280, 720) {}
};

// The SDL events a window or a phone delivers reach the controls: the mouse in pixels, fingers
// in fractions of the screen, typed text in UTF-8, the wheel.
TEST_F(DisplayInput, MouseFingersKeyboardAndWheelReachTheControls) {
    engine::Button* button = nullptr;
    engine::InputField* field = nullptr;
    engine::ScrollRect* scroll = nullptr;
    _harness.Build("events", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        button = &Widgets::Button("Button", canvas, "Go", {1, 0.6f, 0.1f, 1});
        RectTransform::On(button->gameObject()).Place(Anchor::TopLeft, {0, 0}, {600, 300});  // 400 × 200 pixels
        field = &Widgets::InputField("Field", canvas, "");
        RectTransform::On(field->gameObject()).Place(Anchor::TopLeft, {0, -600}, {600, 150});
        scroll = &Widgets::ScrollView("List", canvas);
        RectTransform::On(scroll->gameObject()).Place(Anchor::TopRight, {0, 0}, {600, 600});
        auto& grid = scroll->Content->gameObject().AddComponent<engine::GridLayout>();
        grid.CellSize = {600, 200};
        // Ten rows of 200 make at least 2000 units in a view 600 high, which leaves room to
        // scroll.
        for (int i = 0; i < 10; ++i) Widgets::Rect("Row" + std::to_string(i), scroll->Content->gameObject());
    });
    int clicks = 0;
    button->OnClick.Add(scope, [&] { ++clicks; });
    Frame(2);

    Mouse(SDL_MOUSEBUTTONDOWN, 200, 100);
    Mouse(SDL_MOUSEBUTTONUP, 200, 100);
    Frame();
    EXPECT_EQ(clicks, 1);

    // Lands on pixel 100, 50, inside the button's 400 by 200.
    Finger(SDL_FINGERDOWN, 100 / 1280.0f, 50 / 720.0f);
    Finger(SDL_FINGERUP, 100 / 1280.0f, 50 / 720.0f);
    Frame();
    EXPECT_EQ(clicks, 2);

    Finger(SDL_FINGERDOWN, 200 / 1280.0f, 450 / 720.0f);  // the field: 400..500 pixels down
    Finger(SDL_FINGERUP, 200 / 1280.0f, 450 / 720.0f);
    Frame();
    ASSERT_TRUE(field->IsFocused());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Four two-byte letters, the mark and the closing zero take 10 bytes of the event's 32.
    std::strcpy(text.text.text, "Ёжик!");
    Push(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // Queued after the text, so it takes away the exclamation mark and no part of a two-byte
    // letter.
    key.key.keysym.sym = SDLK_BACKSPACE;
    Push(key);
    Frame();
    EXPECT_EQ(field->GetText(), "Ёжик");

    SDL_Event wheel{};
    // The list is 400 pixels wide at the right edge, from 880 to 1280.
    wheel.wheel.mouseX = 1100;  // over the list
    wheel.wheel.mouseY = 200;
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    wheel.wheel.preciseY = -1;
    Push(wheel);
    Frame();
    // Turning the wheel towards the user moves the content up, which is a positive y.
    EXPECT_GT(scroll->Content->AnchoredPosition.y, 0);
}
