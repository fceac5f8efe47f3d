#pragma once
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"
#include "engine/object/Math.h"

namespace engine {

// A text label.
class Text : public Behaviour {
public:
    std::string Value;
    int FontSize = 36;
    Color TextColor{0.1f, 0.1f, 0.1f, 1};
    const std::string& GetText() const { return Value; }
    void SetText(std::string value) { Value = std::move(value); }
};

// A pressable control. Presses are ignored while it is not interactable.
class Button : public Behaviour {
public:
    Event<> OnClick;
    bool Interactable = true;
    // Raises OnClick when the button is active and interactable; true when it did.
    bool Press() {
        if (!Interactable || !IsActiveAndEnabled()) return false;
        OnClick.Invoke();
        return true;
    }
};

// A value between MinValue and MaxValue picked by dragging a handle.
class Slider : public Behaviour {
public:
    float MinValue = 0;
    float MaxValue = 1;
    bool Interactable = true;
    Event<float> OnValueChanged;
    Event<> OnPointerDown;
    Event<> OnPointerUp;

    float Value() const { return _value; }
    // Sets the value within the range and raises OnValueChanged when it changed.
    void SetValue(float value) {
        const float before = _value;
        SetValueWithoutNotify(value);
        if (_value != before) OnValueChanged.Invoke(_value);
    }
    void SetValueWithoutNotify(float value) {
        if (value < MinValue) value = MinValue;
        if (value > MaxValue) value = MaxValue;
        _value = value;
    }

private:
    float _value = 0;
};

// A one-line text entry.
class InputField : public Behaviour {
public:
    bool Interactable = true;
    std::string Placeholder;
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) {
        if (text == _text) return;
        _text = std::move(text);
        OnValueChanged.Invoke(_text);
    }
    void SetTextWithoutNotify(std::string text) { _text = std::move(text); }

private:
    std::string _text;
};

}  // namespace engine
