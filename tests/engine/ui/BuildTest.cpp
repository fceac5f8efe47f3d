/*
 * Builds small interfaces with the ui builders, lets a frame run and compares the result with
 * expected screen rectangles or words. The builders return handles from which the tests keep
 * pointers to the objects and components, since the handles themselves are gone when the build
 * callback returns. Placement offsets count y upwards while screen rectangles count it downwards,
 * so a negative y offset from a top anchor moves a widget down. The last test also writes its own
 * language tables and switches between them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Build.h"
#include "engine/ui/LocalizedText.h"

using engine::Anchor;
using engine::GameObject;
using engine::RectF;
using engine::RectTransform;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

// Reads the rectangle as it stands now, so a frame has to run between building and this call for
// layouts to have placed their children.
void ExpectRect(GameObject& object, const RectF& expected, const std::string& what) {
    const RectF actual = object.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.w, expected.w, 0.01f) << what;
    EXPECT_NEAR(actual.h, expected.h, 0.01f) << what;
}

}  // namespace

class BuildTest : public UiTest {};

TEST_F(BuildTest, EachPlacementPutsTheWidgetWhereItSays) {
    // A panel covering (100, 50)-(900, 650) on the screen, y down; a unit is a pixel.
    struct Case {
        const char* name;
        ui::Placement at;
        // Picks the builder. The same empty placement gives a plain rectangle 100 x 100 but a
        // button 320 x 110, so the two are listed apart.
        bool button;
        RectF screen;
    };
    // Bottom, lifted: the panel's middle is x = 500, less half the width gives 400; its lower edge
    // 650, less the lift of 30 and the height of 100, gives 520. The insets go left, top, right,
    // bottom: width 800 - 10 - 30 = 760, height 600 - 20 - 40 = 540.
    const Case cases[] = {
        {"top-left", ui::Place(Anchor::TopLeft, {10, -20}, {200, 100}), false, {110, 70, 200, 100}},
        {"bottom, lifted", ui::Place(Anchor::Bottom, {0, 30}, {200, 100}), false, {400, 520, 200, 100}},
        {"centre, hung by its top-left", ui::Place(Anchor::Center, {0, 0}, {200, 100}, Anchor::TopLeft), false, {500, 350, 200, 100}},
        {"stretched with insets", ui::Stretch(10, 20, 30, 40), false, {110, 70, 760, 540}},
        {"across the top", ui::StretchTop(80, 15, 5, 25), false, {105, 65, 770, 80}},
        {"a rectangle as made", ui::Placement(), false, {450, 300, 100, 100}},
        {"a button as made", ui::Placement(), true, {340, 295, 320, 110}},
        {"a button resized in place", ui::Size({200, 60}), true, {400, 320, 200, 60}},
    };
    // Filled in the order of the cases, so one index finds both the widget and its expected
    // rectangle.
    std::vector<GameObject*> made;
    _harness.Build("places", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        auto panel = ui::Rect(canvas, {.Name = "Panel", .At = ui::Place(Anchor::TopLeft, {100, -50}, {800, 600})});
        for (const auto& c : cases)
            made.push_back(c.button ? &ui::Button(panel.Object, {.Name = c.name, .At = c.at}).Object
                                    : &ui::Rect(panel.Object, {.Name = c.name, .At = c.at}).Object);
    });
    Frame();
    for (std::size_t i = 0; i < std::size(cases); ++i) ExpectRect(*made[i], cases[i].screen, cases[i].name);
}

TEST_F(BuildTest, ALayoutGivenToAContainerArrangesWhatIsAddedToIt) {
    std::vector<GameObject*> row, column, cells;
    GameObject* list = nullptr;
    _harness.Build("layouts", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        // With the child height left alone, a 50 high child keeps its size and is centred in the
        // 100 high row.
        auto r = ui::Rect(canvas, {.Name = "Row", .At = ui::Place(Anchor::TopLeft, {0, 0}, {1000, 100}),
                                   .Layout = ui::Row{.Spacing = 20, .Align = TextAnchor::MiddleLeft, .ControlChildHeight = false}});
        auto c = ui::Rect(canvas, {.Name = "Column", .At = ui::Place(Anchor::TopLeft, {0, -200}, {300, 10}),
                                   .Layout = ui::Column{.Spacing = 10, .FitHeight = true}});
        auto g = ui::ScrollView(canvas, {.Name = "Grid", .At = ui::Place(Anchor::TopLeft, {0, -500}, {500, 400}),
                                         .Layout = ui::Grid{.Cell = {100, 80}, .Spacing = {10, 20}, .Columns = 2}});
        list = &c.Object;
        for (int i = 0; i < 3; ++i) {
            const auto n = std::to_string(i);
            row.push_back(&ui::Rect(r.Object, {.Name = "R" + n, .At = ui::Size({100, 50})}).Object);
            column.push_back(&ui::Rect(c.Object, {.Name = "C" + n, .At = ui::Size({300, 40})}).Object);
            // Cells go into the scroll view's content, not the view itself, and get no size of
            // their own because the grid's Cell sets it.
            cells.push_back(&ui::Rect(g.Content, {.Name = "G" + n}).Object);
        }
    });
    Frame();
    // Two children and two gaps come before it: 2 * (100 + 20) = 240 across, and (100 - 50) / 2 =
    // 25 down.
    ExpectRect(*row[2], {240, 25, 100, 50}, "the third of a row");
    ExpectRect(*column[2], {0, 300, 300, 40}, "the third of a column");
    // The height of 10 given above is replaced by 3 * 40 + 2 * 10 = 140.
    ExpectRect(*list, {0, 200, 300, 140}, "a column as high as its children");
    ExpectRect(*cells[1], {110, 500, 100, 80}, "the second cell of a two-column grid");
    // The third cell wraps to the second row: 500 + 80 + 20 = 600.
    ExpectRect(*cells[2], {0, 600, 100, 80}, "the third cell, on the grid's second row");
}

TEST_F(BuildTest, KeyedWordsFollowTheLanguageWithTheirArguments) {
    const auto dir = _harness.DataDir() / "l10n";
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of the statement, so the table is fully on disk before
    // LoadTables reads it.
    std::ofstream(dir / "en.json") << R"({"texts": {"taps": "Taps: {0}", "name": "Your name"}})";
    std::ofstream(dir / "ru.json") << R"({"texts": {"taps": "Нажатий: {0}", "name": "Твоё имя"}})";
    ASSERT_TRUE(engine::Localization::LoadTables(dir));

    engine::LocalizedText* taps = nullptr;
    engine::Text *tapsText = nullptr, *plain = nullptr, *label = nullptr, *hint = nullptr;
    engine::InputField* field = nullptr;
    _harness.Build("words", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        auto t = ui::Text(canvas, {.Name = "Taps", .Text = ui::Key("taps", {"0"})});
        auto p = ui::Text(canvas, {.Name = "Plain", .Text = "taps {0}"});
        auto b = ui::Button(canvas, {.Name = "Button", .Label = ui::Key("taps", {"7"})});
        auto f = ui::InputField(canvas, {.Name = "Field", .Placeholder = ui::Key("name")});
        // A plain string gets no localizing component, which is why its braces stay literal text.
        EXPECT_EQ(p.Localized, nullptr);
        taps = t.Localized, tapsText = &t.Text, plain = &p.Text, label = &b.Label, hint = &f.Placeholder, field = &f.Field;
    });
    Frame();
    EXPECT_EQ(tapsText->GetText(), "Taps: 0");
    EXPECT_EQ(plain->GetText(), "taps {0}");
    EXPECT_EQ(label->GetText(), "Taps: 7");
    EXPECT_EQ(hint->GetText(), "Your name");

    // An argument is a value, never read as a pattern: a typed "{1}" stays as typed.
    taps->SetArgs({"{1}!"});
    // Read without a frame in between: new arguments show at once.
    EXPECT_EQ(tapsText->GetText(), "Taps: {1}!");

    engine::Localization::SetCurrentLanguage(engine::SystemLanguage::Russian);
    Frame();
    EXPECT_EQ(tapsText->GetText(), "Нажатий: {1}!");
    EXPECT_EQ(label->GetText(), "Нажатий: 7");
    EXPECT_EQ(field->Placeholder, "Твоё имя");
    EXPECT_EQ(hint->GetText(), "Твоё имя");
    EXPECT_EQ(field->GetText(), "");  // the placeholder is not the field's text
    // The language and tables are not part of the fixture, so they are put back here or later
    // tests in the process would start in Russian.
    engine::Localization::Reset();
}
