/*
 * Turns pointer events into control state, values and events. A press sets _pressed and a press
 * scale, which the layout walk picks up together with StateTint to change how the control looks.
 * Button and Toggle act on release, if the press began on them and ended inside, while Slider
 * follows the pointer from the first touch and places its fill and handle through Arrange.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {
// Selectable

bool Selectable::IsInteractable() const {
    if (!Interactable || !IsActiveAndEnabled()) return false;
    // One group with input off anywhere above wins, whatever the groups nearer the control say.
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
    // Read before the base call, which clears it.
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
    // Catches up a Checkmark that was assigned after the state was set.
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
    // An empty range would divide by zero below. With a range of 10 to 30, a value of 15 gives
    // 0.25.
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
    // Listeners hear of the press while the value is still the old one; the jump follows.
    OnPointerDown.Invoke();
    SetFromScreen(screen);
}

void Slider::PointerDrag(Vec2 screen) {
    if (_dragging && IsInteractable()) SetFromScreen(screen);
}

void Slider::PointerUp(Vec2 screen, bool inside) {
    Selectable::PointerUp(screen, inside);
    // Interactable is not asked here, so a slider turned off in mid-drag still ends the drag and
    // raises OnPointerUp.
    if (!_dragging) return;
    _dragging = false;
    OnPointerUp.Invoke();
}

void Slider::PointerCancel() { PointerUp({}, false); }

void Slider::Arrange(RectTransform&) {
    // Only the x anchors move: at 0.25 the fill's anchors span the left quarter of its parent and
    // the handle's meet at that mark.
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

}  // namespace engine
