#pragma once
#include <string>
#include <vector>

#include "engine/object/Event.h"
#include "engine/object/Math.h"
#include "engine/object/Ref.h"
#include "engine/task/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextEdit.h"

namespace engine {

// Tints of a control's look in each of its states; they multiply everything drawn under it.
struct ColorBlock {
    Color Normal{1, 1, 1, 1};
    Color Highlighted{0.95f, 0.95f, 0.95f, 1};
    Color Pressed{0.8f, 0.8f, 0.8f, 1};
    Color Disabled{0.7f, 0.7f, 0.7f, 0.8f};
};

// What the controls share: whether they take input, and how they look while pressed or
// disabled. Touches reach them through the event system.
class Selectable : public Behaviour {
public:
    bool Interactable = true;
    ColorBlock Colors;
    // How much smaller the control draws while pressed.
    float PressedScale = 1;

    // Interactable, active, and not inside a group that turned input off.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    // The tint of the current state.
    Color StateTint() const;

    // Pointer events from the event system; positions are screen pixels.
    virtual void PointerDown(Vec2 screen);
    virtual void PointerDrag(Vec2 screen) { (void)screen; }
    // `inside` tells whether the pointer was still over the control.
    virtual void PointerUp(Vec2 screen, bool inside);
    virtual void PointerCancel();
    void SetHovered(bool hovered) { _hovered = hovered; }

protected:
    void OnDisable() override {
        SetPressed(false);
        _hovered = false;
    }
    void SetPressed(bool pressed);
    bool _pressed = false;
    bool _hovered = false;
};

// A pressable control. Presses are ignored while it is not interactable.
class Button : public Selectable {
public:
    Event<> OnClick;

    Button() { PressedScale = 0.96f; }
    // Raises OnClick when the button is active and interactable; true when it did.
    bool Press() {
        if (!Interactable || !IsActiveAndEnabled()) return false;
        OnClick.Invoke();
        return true;
    }

    void PointerUp(Vec2 screen, bool inside) override;
};

// An on/off switch; Checkmark is shown while it is on.
class Toggle : public Selectable {
public:
    Ref<GameObject> Checkmark;
    Event<bool> OnValueChanged;

    bool IsOn() const { return _on; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void PointerUp(Vec2 screen, bool inside) override;

protected:
    void OnEnable() override;

private:
    bool _on = false;
};

// A value between MinValue and MaxValue picked by dragging a handle. FillRect (stretched from
// the left to the value) and HandleRect (centred on the value) follow it in every layout; a
// touch anywhere on the slider jumps the value there.
class Slider : public Selectable, public LayoutDriver {
public:
    float MinValue = 0;
    float MaxValue = 1;
    bool WholeNumbers = false;
    Event<float> OnValueChanged;
    Event<> OnPointerDown;
    Event<> OnPointerUp;
    Ref<RectTransform> FillRect;
    Ref<RectTransform> HandleRect;

    float Value() const { return _value; }
    // Sets the value within the range and raises OnValueChanged when it changed.
    void SetValue(float value) {
        const float before = _value;
        SetValueWithoutNotify(value);
        if (_value != before) OnValueChanged.Invoke(_value);
    }
    void SetValueWithoutNotify(float value);
    // Where the value lies in the range, 0 to 1.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void PointerDown(Vec2 screen) override;
    void PointerDrag(Vec2 screen) override;
    void PointerUp(Vec2 screen, bool inside) override;
    void PointerCancel() override;
    void Arrange(RectTransform& rect) override;

private:
    void SetFromScreen(Vec2 screen);
    float _value = 0;
    bool _dragging = false;
};

// A text entry: touch it to type, on a keyboard or the phone's. TextComponent shows the text,
// Placeholder shows while it is empty and the field is not focused. The caret moves with the
// arrows, Home and End and a press; Shift or a drag selects; copy, cut and paste go through the
// clipboard; Backspace and Delete take whole characters; the words an input method is still
// composing show at the caret. A one-line field scrolls sideways to keep the caret in view; a
// MultiLine field wraps from its top-left and scrolls up and down (with the wheel too).
class InputFieldOverlay;
class InputField : public Selectable {
public:
    std::string Placeholder;
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;
    Ref<Text> TextComponent;
    Ref<Text> PlaceholderComponent;
    // The most code points the text may hold; 0 for no limit.
    int CharacterLimit = 0;
    bool MultiLine = false;

    const std::string& GetText() const { return _edit.Text; }
    // Replaces the text; the caret goes to its end.
    void SetText(std::string text) {
        if (text == _edit.Text) return;
        SetTextWithoutNotify(std::move(text));
        OnValueChanged.Invoke(_edit.Text);
    }
    void SetTextWithoutNotify(std::string text);

    bool IsFocused() const;
    // Starts typing into this field (the phone shows its keyboard).
    void Focus();
    // Ends typing and raises OnEndEdit.
    void Blur();

    // Keyboard input while focused. Insert replaces the selection.
    void Insert(const std::string& utf8);
    void Backspace();
    void Delete();
    // The caret's moves; `extend` (Shift held) selects.
    void MoveLeft(bool extend = false);
    void MoveRight(bool extend = false);
    // To the start or end of the line the caret is on, as the field shows it.
    void MoveHome(bool extend = false);
    void MoveEnd(bool extend = false);
    // To the line above or below, near the same place across.
    void MoveUp(bool extend = false);
    void MoveDown(bool extend = false);
    void SelectAll();
    // A byte offset into the text, snapped to a character boundary.
    void SetCaret(std::size_t offset, bool extend = false);
    std::size_t CaretPosition() const { return _edit.Caret; }
    std::size_t SelectionAnchor() const { return _edit.Anchor; }
    bool HasSelection() const { return _edit.HasSelection(); }
    std::string SelectedText() const { return _edit.Selected(); }
    // Through the app's clipboard; false when there was nothing to copy or paste.
    bool Copy();
    bool Cut();
    bool Paste();
    // What an input method is composing, shown at the caret until it is typed ("" ends it).
    void SetComposition(const std::string& utf8);
    const std::string& Composition() const { return _composition; }
    // Scrolls a multi-line field by lines (positive: towards the top of the text).
    void ScrollLines(float lines);

    // The text as shown (the composition at the caret), and where its lines lie on the screen.
    struct Line {
        std::size_t Start = 0, End = 0;  // byte offsets into the shown text
        float X = 0, Y = 0;              // its top-left corner, screen pixels
        float Width = 0;
    };
    struct Geometry {
        std::string Shown;
        std::vector<Line> Lines;
        float LineHeight = 0;
        int PixelSize = 0;
        bool Bold = false;
    };
    // False before the first layout or without a typeface.
    bool Measure(Geometry& out) const;
    // The x of a byte offset of the shown text within its line, from the line's left edge.
    static float OffsetX(const Geometry& geometry, const Line& line, std::size_t offset);
    // The byte offset of the text nearest a screen point.
    std::size_t OffsetAt(Vec2 screen) const;

    void PointerDown(Vec2 screen) override;
    void PointerDrag(Vec2 screen) override;
    void PointerUp(Vec2 screen, bool inside) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    friend class InputFieldOverlay;
    void Edited();
    void Sync() {
        _edit.Limit = CharacterLimit;
        _edit.MultiLine = MultiLine;
    }
    // The shown text's offset of a text offset.
    std::size_t ShownOffset(std::size_t offset) const;
    void MoveVertically(int lines, bool extend);
    void FollowCaret();
    void ApplyScroll(RectTransform& text) const;

    TextEdit _edit;
    std::string _composition;
    bool _dragging = false;
    bool _follow = true;
    // How far the text is scrolled, in canvas units: up in a multi-line field, left in a
    // one-line one.
    float _scroll = 0;
};

// Draws a field's selection and its blinking caret over its text; the field's builder puts one
// beside the text, and a field without one makes its own.
class InputFieldOverlay : public Graphic {
public:
    Ref<InputField> Field;
    Color Selection{0.23f, 0.53f, 1.0f, 0.32f};
    InputFieldOverlay() { RaycastTarget = false; }
    void Draw(Renderer& renderer, const RectF& screen, Vec2 scale, engine::Color tint) override;
};

}  // namespace engine
