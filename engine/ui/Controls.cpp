#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

// Selectable

bool Selectable::IsInteractable() const {
    if (!Interactable || !IsActiveAndEnabled()) return false;
    for (const GameObject* o = &gameObject(); o; o = o->Parent())
        if (auto* group = o->GetComponent<CanvasGroup>(); group && !group->Interactable) return false;
    return true;
}

Color Selectable::StateTint() const {
    if (!IsInteractable()) return Colors.Disabled;
    if (_pressed) return Colors.Pressed;
    if (_hovered) return Colors.Highlighted;
    return Colors.Normal;
}

void Selectable::SetPressed(bool pressed) {
    _pressed = pressed;
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->_pressScale = pressed ? PressedScale : 1.0f;
}

void Selectable::PointerDown(Vec2) {
    if (IsInteractable()) SetPressed(true);
}

void Selectable::PointerUp(Vec2, bool) { SetPressed(false); }
void Selectable::PointerCancel() { SetPressed(false); }

// Button

void Button::PointerUp(Vec2 screen, bool inside) {
    const bool wasPressed = _pressed;
    Selectable::PointerUp(screen, inside);
    if (wasPressed && inside) Press();
}

// Toggle

void Toggle::SetIsOnWithoutNotify(bool on) {
    _on = on;
    if (Checkmark) Checkmark->SetActive(on);
}

void Toggle::SetIsOn(bool on) {
    if (on == _on) return;
    SetIsOnWithoutNotify(on);
    OnValueChanged.Invoke(_on);
}

void Toggle::OnEnable() {
    if (Checkmark) Checkmark->SetActive(_on);
}

void Toggle::PointerUp(Vec2 screen, bool inside) {
    const bool wasPressed = _pressed;
    Selectable::PointerUp(screen, inside);
    if (wasPressed && inside && IsInteractable()) SetIsOn(!_on);
}

// Slider

void Slider::SetValueWithoutNotify(float value) {
    if (WholeNumbers) value = std::round(value);
    if (value < MinValue) value = MinValue;
    if (value > MaxValue) value = MaxValue;
    _value = value;
}

float Slider::NormalizedValue() const {
    if (MaxValue <= MinValue) return 0;
    return std::clamp((_value - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(MinValue + std::clamp(t, 0.0f, 1.0f) * (MaxValue - MinValue)); }

void Slider::SetFromScreen(Vec2 screen) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt || rt->Width() <= 0) return;
    SetNormalizedValue(rt->ScreenToLocal(screen).x / rt->Width());
}

void Slider::PointerDown(Vec2 screen) {
    if (!IsInteractable()) return;
    SetPressed(true);
    _dragging = true;
    OnPointerDown.Invoke();
    SetFromScreen(screen);
}

void Slider::PointerDrag(Vec2 screen) {
    if (_dragging && IsInteractable()) SetFromScreen(screen);
}

void Slider::PointerUp(Vec2 screen, bool inside) {
    Selectable::PointerUp(screen, inside);
    if (!_dragging) return;
    _dragging = false;
    OnPointerUp.Invoke();
}

void Slider::PointerCancel() { PointerUp({}, false); }

void Slider::Arrange(RectTransform&) {
    const float t = NormalizedValue();
    if (FillRect) {
        FillRect->AnchorMin = {0, FillRect->AnchorMin.y};
        FillRect->AnchorMax = {t, FillRect->AnchorMax.y};
    }
    if (HandleRect) {
        HandleRect->AnchorMin = {t, HandleRect->AnchorMin.y};
        HandleRect->AnchorMax = {t, HandleRect->AnchorMax.y};
    }
}

// InputField

bool InputField::IsFocused() const { return EventSystem::Focused() == this; }

void InputField::Focus() {
    if (!IsInteractable()) return;
    EventSystem::SetFocus(this);
}

void InputField::Blur() {
    if (!IsFocused()) return;
    EventSystem::SetFocus(nullptr);
}

void InputField::Insert(const std::string& utf8) {
    if (!IsInteractable()) return;
    std::string add;
    for (char c : utf8)
        if (c != '\r' && (c != '\n' || MultiLine)) add += c;
    if (CharacterLimit > 0) {
        // Cut at a code point boundary so a Cyrillic letter is never split.
        std::size_t room = CharacterLimit > int(CodePoints(_text)) ? CharacterLimit - CodePoints(_text) : 0;
        std::size_t i = 0;
        while (i < add.size() && room > 0) {
            ++i;
            while (i < add.size() && (static_cast<unsigned char>(add[i]) & 0xC0) == 0x80) ++i;
            --room;
        }
        add.resize(i);
    }
    if (!add.empty()) SetText(_text + add);
}

void InputField::Backspace() {
    if (!IsInteractable() || _text.empty()) return;
    std::size_t end = _text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
    SetText(_text.substr(0, end));
}

void InputField::PointerUp(Vec2 screen, bool inside) {
    const bool wasPressed = _pressed;
    Selectable::PointerUp(screen, inside);
    if (wasPressed && inside) Focus();
}

void InputField::Update() {
    // The caret blinks twice a second while focused.
    const bool caret = IsFocused() && std::fmod(Time::RealTime(), 1.0) < 0.5;
    if (IsFocused()) Runtime::RequestFrameAt(std::floor(Time::RealTime() * 2 + 1) / 2);
    if (TextComponent) {
        TextComponent->SetText(caret ? _text + "|" : _text);
        if (!MultiLine && !TextComponent->Wrap) {
            auto* rt = TextComponent->gameObject().GetComponent<RectTransform>();
            const bool overflows = rt && rt->LaidOut() && TextComponent->Measure(0).x > rt->Width();
            TextComponent->Alignment = overflows ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
        }
    }
    if (PlaceholderComponent) {
        PlaceholderComponent->SetText(Placeholder);
        PlaceholderComponent->gameObject().SetActive(_text.empty() && !IsFocused());
    }
}

void InputField::OnDisable() {
    Blur();
    Selectable::OnDisable();
}

}  // namespace engine
