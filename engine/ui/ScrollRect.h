#pragma once
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/task/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Cuts what its object's children draw (and where they can be touched) to its rectangle.
class RectMask : public Component {};

enum class MovementType { Clamped, Elastic };

// Scrolls Content inside Viewport: dragged with a finger or the mouse, with the mouse wheel,
// and gliding on after a flick. Viewport usually carries a RectMask. Content's rectangle is
// moved through its AnchoredPosition; the usual content hangs from the viewport's top
// (Anchor::Top pivot) and grows downwards, sized by a ContentSizeFitter.
class ScrollRect : public Behaviour {
public:
    Ref<RectTransform> Content;
    Ref<RectTransform> Viewport;
    bool Horizontal = false;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    float Elasticity = 0.1f;
    bool Inertia = true;
    // Speed kept after one second of gliding.
    float DecelerationRate = 0.135f;
    // Canvas units per step of the mouse wheel.
    float ScrollSensitivity = 80;
    Event<Vec2> OnValueChanged;

    Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    // 0 at the bottom (or left) end, 1 at the top (or right) end; like a scroll bar.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    // How far the content can move, in canvas units (0 when it fits the viewport).
    Vec2 ScrollRange() const;

    // From the event system; screen pixels.
    void BeginDrag(Vec2 screen);
    void Drag(Vec2 screen);
    void EndDrag();
    // Wheel steps: positive y scrolls towards the top.
    void Scroll(Vec2 steps);

protected:
    void Update() override;
    void OnDisable() override { _dragging = false, _velocity = {}; }

private:
    RectTransform* ViewRect() const;
    // How far the content must move to be within bounds.
    Vec2 Overshoot(Vec2 extra = {}) const;
    void Move(Vec2 delta);

    bool _dragging = false;
    Vec2 _pointerStart;
    Vec2 _contentStart;
    Vec2 _lastPosition;
    Vec2 _velocity;
};

}  // namespace engine
