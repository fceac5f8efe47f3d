#pragma once
#include "engine/object/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct Padding {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// Overrides what the layout groups and fitters think of its object's size. Negative values
// leave the size to the object's content; IgnoreLayout takes it out of its parent's group.
class LayoutElement : public Component {
public:
    float PreferredWidth = -1;
    float PreferredHeight = -1;
    bool IgnoreLayout = false;
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Places the children in cells of CellSize, left to right and top to bottom, Spacing apart,
// inside Padding. Flexible fits as many columns as the width holds.
class GridLayout : public Component, public LayoutDriver, public LayoutSource {
public:
    Vec2 CellSize{100, 100};
    Vec2 Spacing;
    engine::Padding Padding;
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2;
    // Where the block of cells sits when it does not fill the rectangle.
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    // Columns the grid uses at `width` canvas units.
    int Columns(float width, int childCount) const;
    void Arrange(RectTransform& rect) override;
    bool PreferredSize(float width, Vec2& size) override;
};

// Stacks the children top to bottom, Spacing apart, inside Padding. With ControlChildWidth
// every child spans the width; each child is as high as its preferred height (a text's, a
// group's, a LayoutElement's) or, lacking one, its own height.
class VerticalLayout : public Component, public LayoutDriver, public LayoutSource {
public:
    float Spacing = 0;
    engine::Padding Padding;
    bool ControlChildWidth = true;
    TextAnchor ChildAlignment = TextAnchor::UpperCenter;

    void Arrange(RectTransform& rect) override;
    bool PreferredSize(float width, Vec2& size) override;
};

// Puts the children side by side, left to right, each as wide as its preferred width; with
// ControlChildHeight every child spans the height.
class HorizontalLayout : public Component, public LayoutDriver, public LayoutSource {
public:
    float Spacing = 0;
    engine::Padding Padding;
    bool ControlChildHeight = true;
    TextAnchor ChildAlignment = TextAnchor::MiddleCenter;

    void Arrange(RectTransform& rect) override;
    bool PreferredSize(float width, Vec2& size) override;
};

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its object to its content's preferred size (a grid's rows, a list, a text), along the
// axes asked for; the anchors stay.
class ContentSizeFitter : public Component {
public:
    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::PreferredSize;
};

class LayoutUtility {
public:
    // The size `object` would like when it is `width` canvas units wide.
    static Vec2 PreferredSize(GameObject& object, float width);
};

class LayoutRebuilder {
public:
    // Lays out the canvas that holds `rect` now, so its size and its children's places can
    // be read at once instead of after the next frame's drawing.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

}  // namespace engine
