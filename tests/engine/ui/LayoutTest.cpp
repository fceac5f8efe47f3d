/*
 * Checks where layout puts rectangles, how a canvas picks its scale and how text fits its box,
 * against numbers worked out by hand. The screen tests build a small tree through the harness,
 * keep pointers to its objects, run a frame so that layout happens, then read the screen
 * rectangles back. Positions count y upwards while screen rectangles count it downwards, so an
 * offset of -30 from the top edge shows as y = 30. The canvas scale and the flexible column count
 * are asked of bare components that belong to no scene.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Layout.h"

using engine::Anchor;
using engine::GameObject;
using engine::RectF;
using engine::RectTransform;
using engine::Vec2;
using engine::Widgets;

namespace {

// Compares the four numbers one by one with a hundredth of a pixel of slack, so float rounding
// passes and a failure shows which number is off; `what` names the case.
void ExpectRect(const RectF& actual, const RectF& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.w, expected.w, 0.01f) << what;
    EXPECT_NEAR(actual.h, expected.h, 0.01f) << what;
}

}  // namespace

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsAndPivotPlaceRectanglesInTheParent) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        RectF screen;  // pixels, y down, on 1920 × 1080 where a unit is a pixel
    };
    // The size is the span between the anchors plus sizeDelta, and the pivot lands at the anchor
    // plus the position. For "stretched with margins" the width is 1920 - 60 = 1860 and the centre
    // 960 - 10 = 950, so the left edge is 950 - 930 = 20. The height is 1080 - 40 = 1040 and the
    // centre, moved up by 10, is at 530, so the top is 10.
    const Case cases[] = {
        {"centred", Anchor::Center, Anchor::Center, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        {"top-left corner", Anchor::TopLeft, Anchor::TopLeft, {0, 1}, {40, -30}, {200, 100}, {40, 30, 200, 100}},
        {"bottom-right corner", Anchor::BottomRight, Anchor::BottomRight, {1, 0}, {-10, 10}, {300, 50}, {1610, 1020, 300, 50}},
        {"pivot in the middle, anchored top", Anchor::Top, Anchor::Top, {0.5f, 0.5f}, {0, -100}, {400, 80}, {760, 60, 400, 80}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {(20 - 40) / 2.0f, (30 - 10) / 2.0f}, {-60, -40},
         {20, 10, 1860, 1040}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-80, 120}, {40, 24, 1840, 120}},
        {"anchors spanning the left half", {0, 0.25f}, {0.5f, 0.75f}, {0, 0}, {0, 0}, {0, 0}, {0, 270, 960, 540}},
    };
    // Filled in the order of `cases`, because the loop after the frame pairs the two by index.
    std::vector<GameObject*> objects;
    _harness.Build("layout", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        for (const auto& c : cases) {
            auto& rt = RectTransform::On(Widgets::Rect(c.name, canvas));
            rt.AnchorMin = c.anchorMin;
            rt.AnchorMax = c.anchorMax;
            rt.Pivot = c.pivot;
            rt.AnchoredPosition = c.position;
            rt.SizeDelta = c.sizeDelta;
            objects.push_back(&rt.gameObject());
        }
    });
    Frame();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        ExpectRect(objects[i]->GetComponent<RectTransform>()->ScreenRect(), cases[i].screen, cases[i].name);
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsPositionAndScale) {
    GameObject* child = nullptr;
    _harness.Build("nested", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        auto& panel = Widgets::Rect("Panel", canvas);
        RectTransform::On(panel).Place(Anchor::TopLeft, {100, -100}, {400, 200});
        panel.transform.LocalScale = {0.5f, 0.5f};  // about the top-left pivot
        // The scale of the panel applies to the child too: 100 x 50 becomes 50 x 25, and its
        // corner at (300, 200) puts its top left at (250, 175).
        child = &Widgets::Rect("Child", panel);
        RectTransform::On(*child).Place(Anchor::BottomRight, {0, 0}, {100, 50});
    });
    Frame();
    // The panel covers (100, 100)-(300, 200); the child sits in its bottom-right corner at half size.
    ExpectRect(child->GetComponent<RectTransform>()->ScreenRect(), {250, 175, 50, 25}, "scaled child");
}

TEST(CanvasScale, FollowsTheScreenAsTheModeSays) {
    struct Case {
        engine::ScaleMode mode;
        float match;
        float w, h;
        float scale;
    };
    // The two ratios are w / 1920 and h / 1080. A match of 0 takes the first, 1 the second, and
    // 0.5 their geometric mean: for 1920 x 1440 that is sqrt(1 * 4/3). Expand takes the smaller
    // ratio and Shrink the larger, so 1024 x 768 gives 0.533 for one and 0.711 for the other.
    const Case cases[] = {
        {engine::ScaleMode::MatchWidthOrHeight, 0.5f, 1280, 720, 2 / 3.0f},
        {engine::ScaleMode::MatchWidthOrHeight, 0, 1920, 1440, 1},
        {engine::ScaleMode::MatchWidthOrHeight, 1, 1920, 1440, 4 / 3.0f},
        {engine::ScaleMode::MatchWidthOrHeight, 0.5f, 1920, 1440, std::sqrt(4 / 3.0f)},
        {engine::ScaleMode::Expand, 0.5f, 2400, 1080, 1},
        {engine::ScaleMode::Expand, 0.5f, 1024, 768, 1024 / 1920.0f},
        {engine::ScaleMode::Shrink, 0.5f, 1024, 768, 768 / 1080.0f},
    };
    // One canvas serves all the rows, so both the mode and the match are set again in each.
    engine::Canvas canvas;
    for (const auto& c : cases) {
        canvas.Mode = c.mode;
        canvas.MatchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactorFor(c.w, c.h), c.scale, 1e-4f) << c.w << "x" << c.h;
    }
}

TEST_F(LayoutTest, GridPlacesCellsInRowsAndCountsColumns) {
    GameObject* panel = nullptr;
    _harness.Build("grid", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        panel = &Widgets::Rect("Panel", canvas);
        RectTransform::On(*panel).Place(Anchor::TopLeft, {0, 0}, {400, 600});
        auto& grid = panel->AddComponent<engine::GridLayout>();
        grid.CellSize = {100, 50};
        grid.Spacing = {10, 20};
        grid.Padding = {5, 0, 7, 0};
        // The 400 units would hold three columns (5 + 3 * 100 + 2 * 10 = 325), so it is the fixed
        // count that breaks the row after two. The second column starts at 5 + 100 + 10 = 115 and
        // the rows at 7, 7 + 50 + 20 = 77 and 147.
        grid.Constraint = engine::GridConstraint::FixedColumnCount;
        grid.ConstraintCount = 2;
        for (int i = 0; i < 5; ++i) Widgets::Rect("Cell" + std::to_string(i), *panel);
    });
    Frame();
    const RectF expected[] = {{5, 7, 100, 50}, {115, 7, 100, 50}, {5, 77, 100, 50}, {115, 77, 100, 50}, {5, 147, 100, 50}};
    for (int i = 0; i < 5; ++i)
        ExpectRect(panel->Child("Cell" + std::to_string(i))->GetComponent<RectTransform>()->ScreenRect(), expected[i],
                   "cell " + std::to_string(i));

    // Flexible columns: as many cells and gaps as fit in the width, at least one.
    engine::GridLayout flexible;
    flexible.CellSize = {100, 50};
    flexible.Spacing = {10, 0};
    // n columns need n * 100 + (n - 1) * 10. Three need exactly 320, so 319.9 drops to two; nine
    // need 980 and ten would need 1090. At 99 not even one fits, yet the answer stays 1.
    const std::pair<float, int> widths[] = {{320, 3}, {319.9f, 2}, {99, 1}, {100, 1}, {1000, 9}};
    for (auto [width, columns] : widths) EXPECT_EQ(flexible.Columns(width, 20), columns) << width;
}

TEST_F(LayoutTest, VerticalListStacksChildrenAndTheFitterSizesIt) {
    GameObject* list = nullptr;
    _harness.Build("list", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        list = &Widgets::Rect("List", canvas);
        // The height of 10 is far too small for the children, so the 140 at the end has to come
        // from the fitter.
        RectTransform::On(*list).Place(Anchor::TopLeft, {0, 0}, {500, 10});
        auto& column = list->AddComponent<engine::VerticalLayout>();
        column.Spacing = 10;
        // Left, right, top, bottom: the children start at x = 20 and y = 5, and are 500 - 20 - 20
        // = 460 wide.
        column.Padding = {20, 20, 5, 15};
        list->AddComponent<engine::ContentSizeFitter>().VerticalFit = engine::FitMode::PreferredSize;
        // The column keeps this child's height of 40 but widens it from 100 to 460.
        RectTransform::On(Widgets::Rect("Fixed", *list)).SizeDelta = {100, 40};
        // Here the height comes from the layout element instead. The child starts below the first
        // one and a gap, at 5 + 40 + 10 = 55.
        Widgets::Rect("Sized", *list).AddComponent<engine::LayoutElement>().PreferredHeight = 70;
        auto& hidden = Widgets::Rect("Hidden", *list);
        hidden.SetActive(false);
        Widgets::Rect("Ignored", *list).AddComponent<engine::LayoutElement>().IgnoreLayout = true;
    });
    Frame();
    ExpectRect(list->Child("Fixed")->GetComponent<RectTransform>()->ScreenRect(), {20, 5, 460, 40}, "first");
    ExpectRect(list->Child("Sized")->GetComponent<RectTransform>()->ScreenRect(), {20, 55, 460, 70}, "second");
    // 5 + 40 + 10 + 70 + 15: hidden and ignored children take no room.
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->Height(), 140);
}

TEST_F(LayoutTest, ImmediateRebuildGivesSizesBeforeTheNextFrame) {
    GameObject* content = nullptr;
    _harness.Build("rebuild", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        content = &Widgets::Rect("Content", canvas);
        RectTransform::On(*content).StretchTop(0);
        auto& grid = content->AddComponent<engine::GridLayout>();
        grid.CellSize = {300, 100};
        grid.Spacing = {0, 10};
        grid.Constraint = engine::GridConstraint::FixedColumnCount;
        grid.ConstraintCount = 1;
        content->AddComponent<engine::ContentSizeFitter>().VerticalFit = engine::FitMode::PreferredSize;
    });
    Frame();
    // With no cells there are no gaps either, so the fitter brings the height to nothing.
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->Height(), 0);
    for (int i = 0; i < 4; ++i) Widgets::Rect("Item" + std::to_string(i), *content);
    // No frame runs after the items are added: this call alone has to place the cells and let the
    // fitter resize the content, and both checks below read the result at once.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->Height(), 4 * 100 + 3 * 10);
    // Three cells and three gaps lie above the last item: 3 * (100 + 10).
    EXPECT_FLOAT_EQ(content->Child("Item3")->GetComponent<RectTransform>()->ScreenRect().y, 330);
}

TEST_F(LayoutTest, TextWrapsToItsWidthAndBestFitShrinksIt) {
    engine::Text* wrapped = nullptr;
    engine::Text* fitted = nullptr;
    _harness.Build("text", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        wrapped = &Widgets::Label("Wrapped", canvas, "Морская галька для маленьких ног", 40);
        RectTransform::On(wrapped->gameObject()).SizeDelta = {300, 200};
        fitted = &Widgets::Label("Fitted", canvas, "Солнечная поляна", 80);
        fitted->BestFit = true;
        // The box is 60 high, less than the font size of 80, so the text can fit only by
        // shrinking.
        RectTransform::On(fitted->gameObject()).SizeDelta = {200, 60};
    });
    Frame();
    const engine::Vec2 block = wrapped->Measure(300);
    EXPECT_LE(block.x, 300);
    // Two font sizes, 80, is more than a single line of this text should take, so a block that did
    // not wrap would fail here.
    EXPECT_GT(block.y, 2 * 40);  // broken onto several lines
    EXPECT_TRUE(wrapped->Fits());
    EXPECT_LT(fitted->ShownFontSize(), 80);
    EXPECT_TRUE(fitted->Fits());
}
