/*
 * Turns simple placement requests into anchors, pivot, position and SizeDelta, and answers
 * questions from the stored layout results. The setters write only those public fields; _rect,
 * _origin, _scale and _parentSize are just read here, so a setter's effect on them waits for a
 * layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/Touchable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

RectTransform& RectTransform::On(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

// The anchor doubles as pivot: anchor (1, 1) at (-10, -10) puts the top-right corner 10 units
// inside the parent's.
RectTransform& RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) { return Place(anchor, position, size, anchor); }

RectTransform& RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    AnchorMin = AnchorMax = anchor;
    Pivot = pivot;
    AnchoredPosition = position;
    SizeDelta = size;
    return *this;
}

RectTransform& RectTransform::Stretch(float left, float top, float right, float bottom) {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    Pivot = {0.5f, 0.5f};
    // Insets of 10 left and 30 right give a width of -40 and a position of -10: in a 200 wide
    // parent, 160 wide from 10 to 170.
    SizeDelta = {-(left + right), -(top + bottom)};
    AnchoredPosition = {(left - right) / 2, (bottom - top) / 2};
    return *this;
}

RectTransform& RectTransform::StretchTop(float height, float top, float left, float right) {
    AnchorMin = {0, 1};
    AnchorMax = {1, 1};
    Pivot = {0.5f, 1};
    SizeDelta = {-(left + right), height};
    AnchoredPosition = {(left - right) / 2, -top};
    return *this;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // Takes off the part the anchors span: 300 wide across a 400 wide parent stores -100.
    if (axis == 0)
        SizeDelta.x = size - (AnchorMax.x - AnchorMin.x) * _parentSize.x;
    else
        SizeDelta.y = size - (AnchorMax.y - AnchorMin.y) * _parentSize.y;
}

RectF RectTransform::RectInParent() const {
    // Shifts the laid-out rectangle by the movement since _placedAnchored, so moves show without a
    // new layout.
    const Vec2 now = AnchoredPosition + gameObject().transform.LocalPosition;
    return {_rect.x + now.x - _placedAnchored.x, _rect.y + now.y - _placedAnchored.y, _rect.w, _rect.h};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    // Screen y runs down and local y up, hence the swapped subtraction. A zero scale yields 0
    // instead of dividing.
    return {_scale.x != 0 ? (screen.x - _origin.x) / _scale.x : 0, _scale.y != 0 ? (_origin.y - screen.y) / _scale.y : 0};
}

const RectTransform::Parts& RectTransform::Cached() {
    const auto& components = gameObject().Components();
    if (_parts.version == gameObject().ComponentsVersion()) return _parts;
    // Starts afresh so that no pointer to a removed component stays and drivers are not listed
    // twice.
    _parts = Parts();
    _parts.version = gameObject().ComponentsVersion();
    for (auto& c : components) {
        Component* p = c.get();
        if (!_parts.graphic) _parts.graphic = dynamic_cast<Graphic*>(p);
        if (!_parts.selectable) _parts.selectable = dynamic_cast<Selectable*>(p);
        if (!_parts.scroll) _parts.scroll = dynamic_cast<ScrollRect*>(p);
        if (!_parts.mask) _parts.mask = dynamic_cast<RectMask*>(p);
        if (!_parts.group) _parts.group = dynamic_cast<CanvasGroup*>(p);
        if (!_parts.fitter) _parts.fitter = dynamic_cast<ContentSizeFitter*>(p);
        if (dynamic_cast<Touchable*>(p)) _parts.touchable = true;
        if (auto* d = dynamic_cast<LayoutDriver*>(p)) _parts.drivers.push_back(d);
    }
    return _parts;
}

}  // namespace engine
