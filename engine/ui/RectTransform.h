#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/Rect.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace engine {

class RectTransform;
class Graphic;
class Selectable;
class ScrollRect;
class RectMask;
class CanvasGroup;
class ContentSizeFitter;

// A component that places or sizes its object's children while the UI is laid out (a grid,
// a list, a slider's fill).
class LayoutDriver {
public:
    virtual ~LayoutDriver() = default;
    virtual void Arrange(RectTransform& rect) = 0;
};

// A component whose content gives its object a natural size (a text, a layout group).
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    // The preferred size in canvas units when the object is `width` wide; false when the
    // component has no opinion.
    virtual bool PreferredSize(float width, Vec2& size) = 0;
};

// Points of the parent's rectangle, for anchors and pivots: x from the left, y from the bottom.
struct Anchor {
    static constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
    static constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
    static constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
};

// The rectangle of a UI object, placed in its parent's rectangle. Units are those of the
// canvas's reference layout (1920 × 1080 unless the canvas says otherwise) and y goes up:
//   the anchors are points of the parent's rectangle (0, 0 bottom-left, 1, 1 top-right); with
//   both equal the size is SizeDelta, else each side follows its anchor and SizeDelta adds to
//   the stretch;
//   the pivot is the point of this rectangle (same scale) that sits at AnchoredPosition from
//   the anchors' reference point.
// The object's transform.LocalPosition adds to AnchoredPosition (so tweens move UI objects) and
// its LocalScale scales the rectangle and everything under it about the pivot.
class RectTransform : public Component {
public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchoredPosition;
    Vec2 SizeDelta{100, 100};

    // The object's rectangle, added when it has none.
    static RectTransform& On(GameObject& object);

    // Anchors to one point of the parent, with the pivot at the same point of this rectangle
    // unless given: Place(Anchor::Top, {0, -40}, {600, 120}) hangs 40 units below the top.
    RectTransform& Place(Vec2 anchor, Vec2 position, Vec2 size);
    RectTransform& Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot);
    // Fills the parent, inset by the margins.
    RectTransform& Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Spans the parent's width at its top, `height` high, `top` below its top edge.
    RectTransform& StretchTop(float height, float top = 0, float left = 0, float right = 0);
    // Sets the size along one axis (0 = x, 1 = y) to `size`, keeping the anchors; uses the
    // parent's size from the last layout.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Results of the last layout.
    Vec2 Size() const { return {_rect.w, _rect.h}; }
    float Width() const { return _rect.w; }
    float Height() const { return _rect.h; }
    // Relative to the pivot, y up: x, y is the bottom-left corner.
    RectF Rect() const { return {-Pivot.x * _rect.w, -Pivot.y * _rect.h, _rect.w, _rect.h}; }
    // Bottom-left corner and size in the parent's rectangle, y up, including any change of
    // AnchoredPosition since the layout.
    RectF RectInParent() const;
    Vec2 ParentSize() const { return _parentSize; }
    // On the screen, in pixels, y down.
    RectF ScreenRect() const { return _screen; }
    // Pixels per canvas unit on the screen.
    Vec2 ScreenScale() const { return _scale; }
    // A screen point in this rectangle's units, from its bottom-left corner, y up.
    Vec2 ScreenToLocal(Vec2 screen) const;
    // Whether a layout has placed this rectangle yet.
    bool LaidOut() const { return _laidOut; }

private:
    friend class UiPass;
    friend struct UiWalk;
    friend class Selectable;

    // Components of the object that the layout and drawing ask for, looked up again when the
    // object's component list changes.
    struct Parts {
        std::uint64_t version = static_cast<std::uint64_t>(-1);
        Graphic* graphic = nullptr;
        Selectable* selectable = nullptr;
        ScrollRect* scroll = nullptr;
        RectMask* mask = nullptr;
        CanvasGroup* group = nullptr;
        ContentSizeFitter* fitter = nullptr;
        bool touchable = false;
        std::vector<LayoutDriver*> drivers;
    };
    const Parts& Cached();

    Parts _parts;
    RectF _rect;          // bottom-left and size in the parent's rectangle
    Vec2 _placedAnchored; // AnchoredPosition + LocalPosition when laid out
    Vec2 _parentSize;
    RectF _screen;
    Vec2 _origin;  // screen position of this rectangle's bottom-left corner
    Vec2 _scale{1, 1};
    float _pressScale = 1;  // the pressed look of a button
    bool _laidOut = false;
};

}  // namespace engine
