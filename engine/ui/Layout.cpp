/*
 * Measures and places the children of grid, vertical and horizontal groups. PreferredSize tells
 * how much room a group would like at a given width; Arrange writes anchors, size and position
 * into the children of a rectangle whose size is already known. Vertical and horizontal groups ask
 * LayoutUtility::PreferredSize about each child, which asks that child's own LayoutSource
 * components, so nested groups are measured from the inside out. Arrange and PreferredSize pick
 * children by the same tests, which must stay in step or a fitted group would not match its
 * contents.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Children the layout groups place: active, with a rectangle, not opted out.
std::vector<RectTransform*> LaidChildren(RectTransform& rect) {
    std::vector<RectTransform*> out;
    for (auto& child : rect.gameObject().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->IgnoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// Puts a child's rectangle at (x, y) from its parent's top-left corner (y down), `w` × `h`.
void PlaceFromTopLeft(RectTransform& child, float x, float y, float w, float h) {
    // Both anchors sit on one corner, so SizeDelta is the size itself. The position is the pivot's
    // and y points up, hence the sign: a 100 × 40 child with a centred pivot placed at (10, 20)
    // gets (60, -40).
    child.AnchorMin = child.AnchorMax = Anchor::TopLeft;
    child.SizeDelta = {w, h};
    child.AnchoredPosition = {x + child.Pivot.x * w, -(y + (1 - child.Pivot.y) * h)};
}

// Share of the free width left of the content: 0 for left, 0.5 for centre, 1 for right.
float AlignFactorX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return 1;
        default: return 0;
    }
}

float AlignFactorY(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return 1;
        default: return 0;
    }
}

}  // namespace

// GridLayout

int GridLayout::Columns(float width, int childCount) const {
    if (Constraint == GridConstraint::FixedColumnCount) return std::max(1, ConstraintCount);
    if (Constraint == GridConstraint::FixedRowCount) {
        const int rows = std::max(1, ConstraintCount);
        // Rounded up so the children fit in the rows asked for: 7 children in 3 rows need 3
        // columns.
        return std::max(1, (childCount + rows - 1) / rows);
    }
    // n cells take n * (cell + gap) - gap, so one gap is added before dividing: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from dropping a
    // column that fits exactly; the floor under the divisor prevents division by zero.
    const float inner = width - Padding.Left - Padding.Right;
    // The largest n with n cells and n - 1 gaps in the width; at least one.
    const int n = static_cast<int>(std::floor((inner + Spacing.x + 0.001f) / std::max(1e-3f, CellSize.x + Spacing.x)));
    return std::max(1, n);
}

void GridLayout::Arrange(RectTransform& rect) {
    auto children = LaidChildren(rect);
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const int columns = Columns(rect.Width(), count);
    const int rows = (count + columns - 1) / columns;
    // With fewer children than columns, the block is only as wide as the cells in use, so
    // alignment does not count empty columns.
    const int usedColumns = std::min(columns, count);
    const float blockW = usedColumns * CellSize.x + (usedColumns - 1) * Spacing.x;
    const float blockH = rows * CellSize.y + (rows - 1) * Spacing.y;
    const float freeW = rect.Width() - Padding.Left - Padding.Right - blockW;
    const float freeH = rect.Height() - Padding.Top - Padding.Bottom - blockH;
    // A block larger than the rectangle starts at the padding and runs over the far side, because
    // negative free room counts as zero.
    const float x0 = Padding.Left + std::max(0.0f, freeW) * AlignFactorX(ChildAlignment);
    const float y0 = Padding.Top + std::max(0.0f, freeH) * AlignFactorY(ChildAlignment);
    for (int i = 0; i < count; ++i) {
        const int col = i % columns, row = i / columns;
        PlaceFromTopLeft(*children[i], x0 + col * (CellSize.x + Spacing.x), y0 + row * (CellSize.y + Spacing.y), CellSize.x,
                         CellSize.y);
    }
}

bool GridLayout::PreferredSize(float width, Vec2& size) {
    // Counted without a rectangle in hand: the children under the object.
    int count = 0;
    for (auto& child : gameObject().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed() || !child->GetComponent<RectTransform>()) continue;
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->IgnoreLayout) continue;
        ++count;
    }
    // An empty grid measures one cell wide with no rows, so its height is the padding alone.
    const int columns = Columns(width, std::max(1, count));
    const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    const int usedColumns = std::min(columns, std::max(1, count));
    size.x = Padding.Left + Padding.Right + usedColumns * CellSize.x + (usedColumns - 1) * Spacing.x;
    size.y = Padding.Top + Padding.Bottom + rows * CellSize.y + (rows > 0 ? (rows - 1) * Spacing.y : 0);
    return true;
}

// VerticalLayout

void VerticalLayout::Arrange(RectTransform& rect) {
    const float inner = rect.Width() - Padding.Left - Padding.Right;
    float y = Padding.Top;
    for (auto* child : LaidChildren(rect)) {
        // Measured at the inner width because a child's height can depend on it, as a nested
        // grid's row count does.
        const Vec2 preferred = LayoutUtility::PreferredSize(child->gameObject(), inner);
        const float w = ControlChildWidth ? inner : preferred.x;
        const float x = Padding.Left + (inner - w) * AlignFactorX(ChildAlignment);
        PlaceFromTopLeft(*child, x, y, w, preferred.y);
        y += preferred.y + Spacing;
    }
}

bool VerticalLayout::PreferredSize(float width, Vec2& size) {
    const float inner = width - Padding.Left - Padding.Right;
    float h = Padding.Top + Padding.Bottom, w = 0;
    int n = 0;
    for (auto& child : gameObject().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed() || !child->GetComponent<RectTransform>()) continue;
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->IgnoreLayout) continue;
        const Vec2 p = LayoutUtility::PreferredSize(*child, inner);
        h += p.y;
        w = std::max(w, p.x);
        ++n;
    }
    // Gaps lie only between children: three with Spacing 10 add 20. Without the test an empty
    // group would lose one gap.
    if (n > 1) h += Spacing * (n - 1);
    size = {w + Padding.Left + Padding.Right, h};
    return true;
}

// HorizontalLayout

void HorizontalLayout::Arrange(RectTransform& rect) {
    auto children = LaidChildren(rect);
    const float innerH = rect.Height() - Padding.Top - Padding.Bottom;
    // Sizes are gathered first because the starting x depends on the whole row's width.
    std::vector<Vec2> sizes;
    float total = 0;
    for (auto* child : children) {
        sizes.push_back(LayoutUtility::PreferredSize(child->gameObject(), child->Width()));
        total += sizes.back().x;
    }
    // size() is unsigned, so on an empty list size() - 1 would wrap to a huge number.
    if (children.size() > 1) total += Spacing * (children.size() - 1);
    const float free = rect.Width() - Padding.Left - Padding.Right - total;
    float x = Padding.Left + std::max(0.0f, free) * AlignFactorX(ChildAlignment);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float h = ControlChildHeight ? innerH : sizes[i].y;
        const float y = Padding.Top + (innerH - h) * AlignFactorY(ChildAlignment);
        PlaceFromTopLeft(*children[i], x, y, sizes[i].x, h);
        x += sizes[i].x + Spacing;
    }
}

// The offered width is ignored: the row's width follows from its children, each measured at its
// present width as in Arrange.
bool HorizontalLayout::PreferredSize(float, Vec2& size) {
    float w = Padding.Left + Padding.Right, h = 0;
    int n = 0;
    for (auto& child : gameObject().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->IgnoreLayout) continue;
        const Vec2 p = LayoutUtility::PreferredSize(*child, rt->Width());
        w += p.x;
        h = std::max(h, p.y);
        ++n;
    }
    if (n > 1) w += Spacing * (n - 1);
    size = {w, h + Padding.Top + Padding.Bottom};
    return true;
}

// LayoutUtility

Vec2 LayoutUtility::PreferredSize(GameObject& object, float width) {
    auto* rt = object.GetComponent<RectTransform>();
    // Without content to ask, the rectangle's own size: as laid out, or as set when it has
    // not been laid out and its anchors give no stretch.
    Vec2 size = rt ? (rt->LaidOut() ? rt->Size() : rt->SizeDelta) : Vec2{};
    // On a stretched axis SizeDelta is a difference from the anchors' span, not a size, so the
    // offered width stands in.
    if (rt && !rt->LaidOut()) {
        if (rt->AnchorMin.x != rt->AnchorMax.x) size.x = width;
    }
    bool fromContent = false;
    for (auto& c : object.Components()) {
        auto* source = dynamic_cast<LayoutSource*>(c.get());
        if (!source) continue;
        // A fitter-less text in a fixed box keeps the box's width.
        Vec2 p;
        // The first source that answers wins; later ones are still asked but change nothing.
        if (source->PreferredSize(width, p)) {
            if (!fromContent) size = p;
            fromContent = true;
        }
    }
    if (fromContent && dynamic_cast<Text*>(object.GetComponent<Text>()) && !object.GetComponent<LayoutDriver>()) {
        // A text's width is what it needs, capped by the room it has.
        size.x = std::min(size.x, width > 0 ? width : size.x);
    }
    if (auto* le = object.GetComponent<LayoutElement>()) {
        // Applied last, so it overrides content and rectangle, each axis on its own. Zero is a
        // valid size here.
        if (le->PreferredWidth >= 0) size.x = le->PreferredWidth;
        if (le->PreferredHeight >= 0) size.y = le->PreferredHeight;
    }
    return size;
}

// LayoutRebuilder

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    // The canvas is looked for on the topmost ancestor only; without one there, the call falls
    // back to Canvas::LayoutAll.
    GameObject* root = &rect.gameObject();
    while (root->Parent()) root = root->Parent();
    if (auto* canvas = root->GetComponent<Canvas>())
        canvas->LayoutNow();
    else
        Canvas::LayoutAll();
}

}  // namespace engine
