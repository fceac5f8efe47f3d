#pragma once
#include <string>
#include <vector>

#include "engine/gfx/Rect.h"
#include "engine/object/GameObject.h"

namespace engine {

class InputField;

// Keys a text field takes. SelectAll, Copy, Cut and Paste are the shortcuts (Ctrl+A, C, X, V).
enum class Key { Backspace, Enter, Escape, Tab, Delete, Left, Right, Up, Down, Home, End, SelectAll, Copy, Cut, Paste };

// Routes touches, the mouse and the keyboard to the UI and the world. A touch goes to the
// topmost UI object under it (the reverse of the drawing order); a control takes it when it
// or one of its parents is one. A touch that no UI object catches goes to the world objects.
// A drag that starts on a button inside a scroll view scrolls and cancels the press.
// A press belongs to the screen that was shown when it began. What the drawing shows anew (a
// screen, a panel, a card) takes no touch for SETTLE_SECONDS after the frame that first drew
// it: a touch that lands on it sooner was aimed at what was there before (the second tap of a
// double tap on the button that opened it) and is dropped whole; what the first frame shows
// follows no other screen. A press whose control is drawn anew while the finger is down (its
// screen left and came back) is cancelled.
// Pointer ids: any number per finger; the mouse uses MOUSE.
class EventSystem {
public:
    static constexpr int MOUSE = -1;
    // Longer than the usual double tap and a child's quickest look at a new screen, shorter
    // than the time it takes to see it and reach for what it shows.
    static constexpr double SETTLE_SECONDS = 0.4;

    static void PointerDown(int id, Vec2 screen);
    static void PointerMove(int id, Vec2 screen);
    static void PointerUp(int id, Vec2 screen);
    // The mouse moving with no button held, for hover looks.
    static void Hover(Vec2 screen);
    // Wheel steps at a screen point; positive y is away from the user.
    static void Wheel(Vec2 screen, Vec2 steps);
    static void TextInput(const std::string& utf8);
    // What an input method is composing, not yet typed ("" when it ends).
    static void TextEditing(const std::string& utf8);
    // `shift` held selects while the caret moves.
    static void KeyDown(Key key, bool shift = false);

    // Whether a touch at the point now would be taken: false while what lies there has only just
    // come up. A script waits for it, as a user would.
    static bool SettledAt(Vec2 screen);

    // The topmost UI object under a screen point that catches touches, or null.
    static GameObject* HitTest(Vec2 screen);
    // Every UI object under the point that catches touches, topmost first.
    static std::vector<GameObject*> HitAll(Vec2 screen);

    static InputField* Focused();
    static void SetFocus(InputField* field);

    // The drawing pass records what can be touched, in drawing order; what the last drawn frame
    // did not record is new on the screen from this frame on.
    static void BeginHits();
    static void AddHit(GameObject& object, const RectF& screen, const RectF& clip, bool blocks);
    static void EndHits();

    // Forgets pointers, focus and the recorded hits; between scenes and tests.
    static void Reset();
};

}  // namespace engine
