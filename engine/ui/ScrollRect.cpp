/*
 * Moves Content inside its viewport through AnchoredPosition and keeps it within the edges.
 * BeginDrag records where pointer and content were, Drag places the content from those, and
 * EndDrag leaves the velocity measured by Update for later updates to glide on. Overshoot is the
 * bounds test that dragging, the wheel and Update share. Sizes come from the last layout, but
 * RectInParent follows AnchoredPosition at once, so a correction made right after a move sees that
 * move.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Beyond the edge a drag moves the content less and less, like a rubber band.
float Rubber(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    // Keeps the sign of overshoot and nears viewSize without reaching it: 200 past the edge of a
    // 1000 view gives (1 - 1 / 1.11) * 1000, about 99.
    return (1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (Viewport) return Viewport.Get();
    return gameObject().GetComponent<RectTransform>();
}

Vec2 ScrollRect::ScrollRange() const {
    RectTransform* view = ViewRect();
    if (!Content || !view) return {};
    return {std::max(0.0f, Content->Width() - view->Width()), std::max(0.0f, Content->Height() - view->Height())};
}

Vec2 ScrollRect::Overshoot(Vec2 extra) const {
    RectTransform* view = ViewRect();
    if (!Content || !view) return {};
    // The content's rectangle in the viewport's, y up. Content is a child of the viewport.
    RectF r = Content->RectInParent();
    r.x += extra.x;
    r.y += extra.y;
    const float vw = view->Width(), vh = view->Height();
    Vec2 out;
    if (Horizontal) {
        // Content that fits is pinned to the left edge. This comes first because such content
        // could otherwise pass either edge test below and settle on either side.
        if (r.w <= vw)
            out.x = -r.x;
        else if (r.x > 0)
            out.x = -r.x;
        else if (r.Right() < vw)
            out.x = vw - r.Right();
    }
    if (Vertical) {
        const float top = r.y + r.h;
        if (r.h <= vh)
            out.y = vh - top;
        else if (top < vh)
            out.y = vh - top;
        else if (r.y > 0)
            out.y = -r.y;
    }
    return out;
}

void ScrollRect::Move(Vec2 delta) {
    if (!Content) return;
    if (!Horizontal) delta.x = 0;
    if (!Vertical) delta.y = 0;
    if (delta.x == 0 && delta.y == 0) return;
    Content->AnchoredPosition += delta;
    OnValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

float ScrollRect::VerticalNormalizedPosition() const {
    RectTransform* view = ViewRect();
    if (!Content || !view) return 1;
    const Vec2 range = ScrollRange();
    if (range.y <= 0) return 1;
    const RectF r = Content->RectInParent();
    // With a view of 400 and content of 1000 the range is 600; a content top at 700 is 300 above
    // the view's, giving 1 - 300 / 600 = 0.5.
    return std::clamp(1 - (r.y + r.h - view->Height()) / range.y, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    RectTransform* view = ViewRect();
    if (!Content || !view) return;
    const Vec2 range = ScrollRange();
    const RectF r = Content->RectInParent();
    // Top of the content above the viewport's top by (1 - position) of the range.
    const float wantedTop = view->Height() + (1 - std::clamp(position, 0.0f, 1.0f)) * range.y;
    // Shifting by the difference works for any anchors and pivot; OnValueChanged is not invoked.
    Content->AnchoredPosition.y += wantedTop - (r.y + r.h);
    _velocity = {};
}

float ScrollRect::HorizontalNormalizedPosition() const {
    if (!Content) return 0;
    const Vec2 range = ScrollRange();
    if (range.x <= 0) return 0;
    return std::clamp(-Content->RectInParent().x / range.x, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    if (!Content) return;
    const Vec2 range = ScrollRange();
    const RectF r = Content->RectInParent();
    Content->AnchoredPosition.x += -std::clamp(position, 0.0f, 1.0f) * range.x - r.x;
    _velocity = {};
}

void ScrollRect::BeginDrag(Vec2 screen) {
    if (!Content) return;
    _dragging = true;
    _pointerStart = screen;
    _contentStart = Content->AnchoredPosition;
    _lastPosition = Content->AnchoredPosition;
    _velocity = {};
}

void ScrollRect::Drag(Vec2 screen) {
    if (!_dragging || !Content) return;
    RectTransform* view = ViewRect();
    const Vec2 scale = view ? view->ScreenScale() : Vec2{1, 1};
    // Pixels become canvas units, y negated because the screen's y goes down; the floor on the
    // scale prevents a division by zero.
    Vec2 moved{(screen.x - _pointerStart.x) / std::max(1e-6f, scale.x), -(screen.y - _pointerStart.y) / std::max(1e-6f, scale.y)};
    if (!Horizontal) moved.x = 0;
    if (!Vertical) moved.y = 0;
    const Vec2 before = Content->AnchoredPosition;
    // Measured from the start of the drag, not from the last event, so the rubber band's
    // shortening does not add up.
    Content->AnchoredPosition = _contentStart + moved;
    // Points back towards the edge: content dragged 200 too far right gives fix.x = -200. Adding
    // it lands on the edge, and subtracting Rubber(-200), about -99 in a 1000 view, leaves the
    // content 99 past it.
    const Vec2 fix = Overshoot();
    if (Movement == MovementType::Elastic && view) {
        // Past the ends the content follows the finger on a rubber band.
        Content->AnchoredPosition += fix;
        Content->AnchoredPosition.x -= Rubber(fix.x, view->Width());
        Content->AnchoredPosition.y -= Rubber(fix.y, view->Height());
    } else {
        Content->AnchoredPosition += fix;
    }
    if (!(Content->AnchoredPosition == before))
        OnValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

void ScrollRect::EndDrag() { _dragging = false; }

void ScrollRect::Scroll(Vec2 steps) {
    if (!Content) return;
    // Wheel up shows what is above: the content moves down.
    Vec2 delta{-steps.x * ScrollSensitivity, -steps.y * ScrollSensitivity};
    // With only horizontal scrolling a plain vertical wheel drives x, since Move drops y.
    if (!Vertical && Horizontal && delta.x == 0) delta.x = delta.y;
    Move(delta);
    // The wheel stops at the edge even when Movement is Elastic.
    Move(Overshoot());
    _velocity = {};
}

void ScrollRect::Update() {
    if (!Content) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0) return;
    if (_dragging) {
        // The speed of the finger, smoothed, becomes the glide when it lets go.
        const Vec2 instant = (Content->AnchoredPosition - _lastPosition) / dt;
        _lastPosition = Content->AnchoredPosition;
        // A pointer held still cuts the speed to a fifth on each update, 1000 to 200 to 40, so a
        // pause before letting go leaves little glide.
        _velocity = _velocity * 0.2f + instant * 0.8f;
        return;
    }
    const Vec2 over = Overshoot();
    Vec2 step;
    for (int axis = 0; axis < 2; ++axis) {
        float& v = axis == 0 ? _velocity.x : _velocity.y;
        const float o = axis == 0 ? over.x : over.y;
        float& s = axis == 0 ? step.x : step.y;
        if (o != 0 && Movement == MovementType::Elastic) {
            // Spring back to the edge in about Elasticity seconds.
            const float k = 1 - std::exp(-dt / std::max(0.01f, Elasticity * 0.4f));
            // With Elasticity 0.1 and a frame of 1/60 s, k is about 0.34. Under half a unit the
            // rest is taken at once, as the curve alone only creeps closer.
            s = std::abs(o) < 0.5f ? o : o * k;
            v = 0;
        } else if (o != 0) {
            s = o;
            v = 0;
        } else if (Inertia && v != 0) {
            // The power of dt makes the slowing independent of the frame rate.
            v *= std::pow(DecelerationRate, dt);
            if (std::abs(v) < 1) v = 0;
            s = v * dt;
        } else {
            v = 0;
        }
    }
    Move(step);
    // The glide may just have crossed an edge: Clamped takes that back in this update, Elastic
    // leaves it to the spring in the next.
    if (Movement == MovementType::Clamped) Move(Overshoot());
    // Gliding on or springing back: the next frame shows it moved.
    if (step.x != 0 || step.y != 0 || _velocity.x != 0 || _velocity.y != 0) Runtime::RequestFrame();
}

}  // namespace engine
