#pragma once
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"
#include "engine/object/Math.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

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

// A text entry: touch it to type, on a keyboard or the phone's. TextComponent shows the text
// (with a caret while focused), Placeholder shows while the text is empty. A one-line text too
// long for the field shows its end, where the typing goes. For a review or a note, set
// MultiLine and let TextComponent wrap from its top-left.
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

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) {
        if (text == _text) return;
        _text = std::move(text);
        OnValueChanged.Invoke(_text);
    }
    void SetTextWithoutNotify(std::string text) { _text = std::move(text); }

    bool IsFocused() const;
    // Starts typing into this field (the phone shows its keyboard).
    void Focus();
    // Ends typing and raises OnEndEdit.
    void Blur();

    // Keyboard input while focused.
    void Insert(const std::string& utf8);
    void Backspace();

    void PointerUp(Vec2 screen, bool inside) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    std::string _text;
};

}  // namespace engine
