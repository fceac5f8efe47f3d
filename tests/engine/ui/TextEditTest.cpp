/*
 * Tests text editing twice: first the bare rules on a TextEdit, then the same rules through input
 * fields on the screen. The table test turns a marked string into an editor, runs the keys and
 * turns the result back into a marked string to compare. The field tests send keys, text, pointer
 * and wheel events through the static EventSystem, which passes them to the focused or touched
 * field, and run frames wherever they need fresh geometry or pixels. Caret and anchor are byte
 * offsets into UTF-8 text, so a Cyrillic letter moves them by two.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Controls.h"
#include "engine/ui/TextEdit.h"

using engine::Anchor;
using engine::EventSystem;
using engine::Key;
using engine::RectTransform;
using engine::TextEdit;
using engine::Widgets;

namespace {

// Pixels of `rect` in the frame that differ clearly from the colour at its corner: the ink of
// the text drawn there.
int InkPixels(SDL_Surface* frame, const engine::RectF& rect) {
    // Reads a pixel as four bytes and compares the first three. Rows are stepped by the pitch,
    // since a surface may pad them beyond its width.
    auto at = [frame](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Clipped to the frame so that a rectangle partly off the screen does not read outside the
    // pixels; with nothing left the answer is 0.
    const int x0 = std::max(0, int(rect.x)), y0 = std::max(0, int(rect.y));
    const int x1 = std::min(frame->w, int(rect.Right())), y1 = std::min(frame->h, int(rect.Bottom()));
    if (x1 <= x0 || y1 <= y0) return 0;
    // The count means ink only while this corner pixel is bare background.
    const auto paper = at(x0, y0);
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto c = at(x, y);
            // The three differences are summed: 40 in each makes 120 and is not counted, 41 in
            // each makes 123 and is. Faint edges of smoothed letters stay out this way.
            if (std::abs(c[0] - paper[0]) + std::abs(c[1] - paper[1]) + std::abs(c[2] - paper[2]) > 120) ++ink;
        }
    return ink;
}

// The editing rules, one case a row: a text with its caret and anchor, the keys, and what is
// left. "|" marks the caret and "[" the anchor in the texts of the table (neither is typed).
struct EditCase {
    const char* what;
    std::string before;
    std::function<void(TextEdit&)> keys;
    std::string after;
    // Zero means no limit, as in the rows that leave it out; otherwise it counts letters.
    int limit = 0;
    bool multiLine = false;
};

// Builds the editor a marked string describes. A mark records the size of the text gathered so far
// and is not added to it, so offsets are those of the unmarked text: "Ёж[ик|" gives the anchor 4
// and the caret 8, at two bytes a letter.
TextEdit Parse(const std::string& marked) {
    TextEdit e;
    std::size_t caret = std::string::npos, anchor = std::string::npos;
    for (char c : marked) {
        if (c == '|')
            caret = e.Text.size();
        else if (c == '[')
            anchor = e.Text.size();
        else
            e.Text += c;
    }
    // Set after the loop because the default needs the finished text: with no "|" the caret goes
    // to the end, and with no "[" the anchor joins the caret, which means no selection.
    e.Caret = caret == std::string::npos ? e.Text.size() : caret;
    e.Anchor = anchor == std::string::npos ? e.Caret : anchor;
    return e;
}

// The reverse of Parse. The anchor is written only when something is selected, so a row without a
// selection is compared by its caret alone.
std::string Marked(const TextEdit& e) {
    std::string out;
    // Runs one step past the last byte, or a caret at the end of the text would never be written.
    for (std::size_t i = 0; i <= e.Text.size(); ++i) {
        if (e.HasSelection() && i == e.Anchor) out += '[';
        if (i == e.Caret) out += '|';
        if (i < e.Text.size()) out += e.Text[i];
    }
    return out;
}

TEST(TextEdit, EditingRules) {
    // With a limit of 5, "Ёжи" has room for two letters, so "ковый" gives only "ко", though the
    // result is 10 bytes long. With all four letters of "Ёжик" selected, the five of "лиса!" fit,
    // because the selected ones are freed first. Offset 3 lies between the two bytes of "ж", which
    // starts at 2, so MoveTo(3) ends at 2. A multi-line field turns "\r\n" into "\n"; a one-line
    // field drops both.
    const EditCase cases[] = {
        {"typing goes in at the caret", "Ёж|ик", [](TextEdit& e) { e.Insert("ы"); }, "Ёжы|ик"},
        {"Backspace takes the whole letter before", "Ёж|ик", [](TextEdit& e) { e.Backspace(); }, "Ё|ик"},
        {"Delete takes the whole letter after", "Ёж|ик", [](TextEdit& e) { e.Delete(); }, "Ёж|к"},
        {"Backspace at the start does nothing", "|ёж", [](TextEdit& e) { e.Backspace(); }, "|ёж"},
        {"Delete at the end does nothing", "ёж|", [](TextEdit& e) { e.Delete(); }, "ёж|"},
        {"four-byte characters too", "a😀|b", [](TextEdit& e) { e.Backspace(); }, "a|b"},
        {"left and right step over whole letters", "Ёж|ик", [](TextEdit& e) { e.Left(false); e.Left(false); e.Right(false); }, "Ё|жик"},
        {"left at the start stays", "|ab", [](TextEdit& e) { e.Left(false); }, "|ab"},
        {"shift selects", "Ёж|ик", [](TextEdit& e) { e.Right(true); e.Right(true); }, "Ёж[ик|"},
        {"typing replaces the selection", "Ёж[ик|", [](TextEdit& e) { e.Insert("ок"); }, "Ёжок|"},
        {"Backspace deletes the selection", "a|bc[d", [](TextEdit& e) { e.Backspace(); }, "a|d"},
        {"Delete deletes the selection", "a[bc|d", [](TextEdit& e) { e.Delete(); }, "a|d"},
        {"left without shift goes to the selection's start", "a[bc|d", [](TextEdit& e) { e.Left(false); }, "a|bcd"},
        {"right without shift goes to the selection's end", "a|bc[d", [](TextEdit& e) { e.Right(false); }, "abc|d"},
        {"Home and End of a line", "one\ntw|o\nthree", [](TextEdit& e) { e.Home(false); }, "one\n|two\nthree"},
        {"End stops at the line break", "one\nt|wo\nthree", [](TextEdit& e) { e.End(true); }, "one\nt[wo|\nthree"},
        {"select all", "ab|c", [](TextEdit& e) { e.SelectAll(); }, "[abc|"},
        {"the limit counts letters, not bytes", "Ёжи|", [](TextEdit& e) { e.Insert("ковый"); }, "Ёжико|", 5},
        {"the limit counts what a selection frees", "[Ёжик|", [](TextEdit& e) { e.Insert("лиса!"); }, "лиса!|", 5},
        {"a full field takes nothing", "abc|", [](TextEdit& e) { e.Insert("d"); }, "abc|", 3},
        {"a one-line field drops line breaks", "a|", [](TextEdit& e) { e.Insert("b\r\nc\n"); }, "abc|"},
        {"a multi-line field keeps them", "a|", [](TextEdit& e) { e.Insert("b\r\nc"); }, "ab\nc|", 0, true},
        {"a caret set inside a letter snaps back", "Ёжик", [](TextEdit& e) { e.MoveTo(3, false); }, "Ё|жик"},
        {"a caret past the end goes to the end", "ab", [](TextEdit& e) { e.MoveTo(99, false); }, "ab|"},
        {"moving with shift from a caret selects back", "abc|", [](TextEdit& e) { e.MoveTo(1, true); }, "a|bc["},
    };
    for (const auto& c : cases) {
        TextEdit e = Parse(c.before);
        // Set before the keys run, because inserting looks at both.
        e.Limit = c.limit;
        e.MultiLine = c.multiLine;
        c.keys(e);
        // Boundary returns an offset unchanged when it already sits between letters, which is what
        // the two checks after this one rely on.
        EXPECT_EQ(Marked(e), c.after) << c.what;
        // Never between the bytes of one letter.
        EXPECT_EQ(TextEdit::Boundary(e.Text, e.Caret), e.Caret) << c.what;
        EXPECT_EQ(TextEdit::Boundary(e.Text, e.Anchor), e.Anchor) << c.what;
    }
}

// The same rules through a real field on the screen, driven as the keyboard and the mouse drive
// it.
class InputFieldEditing : public UiTest {
protected:
    // `field` has one line and holds the focus when a test starts; `note` wraps and has several
    // lines.
    engine::InputField* field = nullptr;
    engine::InputField* note = nullptr;

    // Builds both fields and taps the first. The frame before the tap gives the fields their
    // rectangles, which CenterOf reads. If the focus is missing, the fatal assertion keeps the
    // test body from running, so no test types into nothing.
    void SetUp() override {
        _harness.Build("form", [&](engine::Scene&) {
            auto& canvas = MakeCanvas();
            field = &Widgets::InputField("Name", canvas, "Name");
            RectTransform::On(field->gameObject()).Place(Anchor::TopLeft, {0, 0}, {600, 100});
            // Starts 200 units down, clear of the first field, which ends at 100, so a tap on one
            // cannot land on the other.
            auto parts = engine::ui::InputField(canvas, {.Name = "Note", .MultiLine = true,
                                                         .At = engine::ui::Place(Anchor::TopLeft, {0, -200}, {600, 300}),
                                                         .Style = engine::ui::FIELD_TEXT.WithWrap().WithAlign(engine::TextAnchor::UpperLeft)});
            note = &parts.Field;
        });
        Frame();
        Tap(CenterOf(field->gameObject()));
        Frame();
        ASSERT_TRUE(field->IsFocused());
    }
    // The clipboard service is set by a static call and would outlive the fixture, so it is put
    // back to null after each test.
    void TearDown() override { engine::Clipboard::SetService(nullptr); }

    engine::Text& Shown(engine::InputField& f) { return *f.TextComponent; }
    // Finds the screen point of a byte offset: the last line that starts at or before it, then the
    // distance along that line, at half the line's height. An offset where a wrapped line begins
    // counts as that line's start, not the end of the line before. The geometry has to be current,
    // so callers run a frame after changing the text.
    engine::Vec2 ScreenOf(engine::InputField& f, std::size_t offset) {
        engine::InputField::Geometry g;
        EXPECT_TRUE(f.Measure(g));
        const engine::InputField::Line* line = &g.Lines.front();
        for (const auto& l : g.Lines)
            if (l.Start <= offset) line = &l;
        return {line->X + engine::InputField::OffsetX(g, *line, offset), line->Y + g.LineHeight / 2};
    }
};

TEST_F(InputFieldEditing, KeysMoveTheCaretSelectAndEditWholeLetters) {
    EventSystem::TextInput("Ёжик в тумане");
    EventSystem::KeyDown(Key::Home);
    EventSystem::KeyDown(Key::Right);
    // The second argument is shift: it leaves the anchor after "Ё" while the caret moves over two
    // letters.
    EventSystem::KeyDown(Key::Right, true);
    EventSystem::KeyDown(Key::Right, true);
    EXPECT_EQ(field->SelectedText(), "жи");
    EventSystem::TextInput("у");
    EXPECT_EQ(field->GetText(), "Ёук в тумане");
    // End then Backspace removes the last "е", Home then Delete the first "Ё", which takes "Ёук в
    // тумане" to "ук в туман".
    EventSystem::KeyDown(Key::End);
    EventSystem::KeyDown(Key::Backspace);
    EventSystem::KeyDown(Key::Home);
    EventSystem::KeyDown(Key::Delete);
    EXPECT_EQ(field->GetText(), "ук в туман");
    EXPECT_EQ(field->CaretPosition(), 0u);
}

TEST_F(InputFieldEditing, CopyCutAndPasteGoThroughTheClipboard) {
    EventSystem::TextInput("мама мыла раму");
    EventSystem::KeyDown(Key::Home);
    for (int i = 0; i < 4; ++i) EventSystem::KeyDown(Key::Right, true);
    EventSystem::KeyDown(Key::Copy);
    EXPECT_EQ(engine::Clipboard::GetText(), "мама");
    // End drops the selection as well as moving the caret; otherwise the typed text would replace
    // "мама".
    EventSystem::KeyDown(Key::End);
    EventSystem::TextInput(" и ");
    EventSystem::KeyDown(Key::Paste);
    EXPECT_EQ(field->GetText(), "мама мыла раму и мама");
    EventSystem::KeyDown(Key::SelectAll);
    EventSystem::KeyDown(Key::Cut);
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(engine::Clipboard::GetText(), "мама мыла раму и мама");
    // Pasting into a one-line field with a limit keeps to both.
    field->CharacterLimit = 6;
    // Cutting left the field empty, so all six letters are free. The line break is dropped and
    // "abcdefgh" is cut to its first six letters.
    ASSERT_TRUE(engine::Clipboard::SetText("ab\ncdefgh"));
    EventSystem::KeyDown(Key::Paste);
    EXPECT_EQ(field->GetText(), "abcdef");
}

TEST_F(InputFieldEditing, APressPutsTheCaretThereAndADragSelects) {
    EventSystem::TextInput("Ёжик в тумане");
    // Lays out the typed text, so that ScreenOf measures what the press will hit.
    Frame();
    // Offsets are taken from the size of the strings: "Ёжик" is 8 bytes and "Ёжик в" 11, so the
    // drag from one to the other selects the space and the letter.
    const std::size_t space = std::string("Ёжик").size();
    const auto at = ScreenOf(*field, space);
    EventSystem::PointerDown(1, at);
    // Checked while the pointer is still down: the press itself places the caret, not the release.
    EXPECT_EQ(field->CaretPosition(), space);
    const std::size_t next = std::string("Ёжик в").size();
    EventSystem::PointerMove(1, ScreenOf(*field, next));
    EventSystem::PointerUp(1, ScreenOf(*field, next));
    EXPECT_EQ(field->SelectedText(), " в");
    EXPECT_TRUE(field->IsFocused());
    Frame();
    // A tap into another field moves the focus there, with its caret where it was tapped.
    note->SetText("один два");
    Frame();
    Tap(ScreenOf(*note, std::string("один").size()));
    Frame();
    EXPECT_TRUE(note->IsFocused());
    EXPECT_EQ(note->CaretPosition(), std::string("один").size());
}

TEST_F(InputFieldEditing, TheInputMethodsCompositionShowsAtTheCaretUntilTyped) {
    EventSystem::TextInput("ab");
    EventSystem::KeyDown(Key::Left);
    // The unfinished letters appear at the caret, between "a" and "b", but only in the text
    // component; the field's own value stays as it was.
    EventSystem::TextEditing("にほ");
    Frame();
    EXPECT_EQ(Shown(*field).GetText(), "aにほb");
    EXPECT_EQ(field->GetText(), "ab") << "composing is not typing";
    EventSystem::TextEditing("");
    // The finished text arrives as ordinary input and goes in at the caret, which composing left
    // between the two letters.
    EventSystem::TextInput("日本");
    Frame();
    EXPECT_EQ(field->GetText(), "a日本b");
    EXPECT_EQ(Shown(*field).GetText(), "a日本b");
}

TEST_F(InputFieldEditing, AOneLineFieldScrollsToKeepTheCaretInView) {
    // The text component's parent is the window the text scrolls behind, so its rectangle is what
    // "in view" is measured against.
    const auto* area = field->TextComponent->gameObject().Parent()->GetComponent<RectTransform>();
    EventSystem::TextInput("Очень длинное имя, которое никак не помещается в поле целиком");
    Frame(2);
    // Allows a pixel on either side, because a caret at the very end or start sits right on the
    // edge.
    const auto inView = [&] {
        const float x = ScreenOf(*field, field->CaretPosition()).x;
        return x >= area->ScreenRect().x - 1 && x <= area->ScreenRect().x + area->ScreenRect().w + 1;
    };
    EXPECT_TRUE(inView()) << "the end, where the typing goes";
    // Geometry alone could be right with nothing drawn, so the pixels are counted too.
    EXPECT_GT(InkPixels(Screen().Frame(), area->ScreenRect()), 300) << "the scrolled text is drawn";
    EventSystem::KeyDown(Key::Home);
    Frame(2);
    EXPECT_TRUE(inView()) << "the start";
    // Back at the start the scroll is fully undone: the first letter begins at the window's left
    // edge.
    EXPECT_NEAR(ScreenOf(*field, 0).x, area->ScreenRect().x, 1);
}

TEST_F(InputFieldEditing, AMultiLineFieldWrapsScrollsToItsCaretAndWithTheWheel) {
    Tap(CenterOf(note->gameObject()));
    Frame();
    ASSERT_TRUE(note->IsFocused());
    std::string text;
    // No line breaks are typed, so every line after the first comes from wrapping.
    for (int i = 1; i <= 12; ++i) text += "Строка номер " + std::to_string(i) + " про коврики и ежей. ";
    EventSystem::TextInput(text);
    Frame(2);
    engine::InputField::Geometry g;
    ASSERT_TRUE(note->Measure(g));
    EXPECT_GT(g.Lines.size(), 6u) << "the long line wraps";
    const auto* area = note->TextComponent->gameObject().Parent()->GetComponent<RectTransform>();
    // Tests the middle of the offset's line, so a line cut by the edge counts as visible while its
    // middle shows.
    const auto visible = [&](std::size_t offset) {
        const float y = ScreenOf(*note, offset).y;
        return y >= area->ScreenRect().y && y <= area->ScreenRect().y + area->ScreenRect().h;
    };
    EXPECT_TRUE(visible(note->CaretPosition())) << "scrolled down to the caret";
    EXPECT_FALSE(visible(0));
    EXPECT_GT(InkPixels(Screen().Frame(), area->ScreenRect()), 1000) << "the scrolled text is drawn";
    // Up a line keeps the caret's place across; Home and End keep to the line as shown.
    const std::size_t end = note->CaretPosition();
    EventSystem::KeyDown(Key::Up);
    EXPECT_LT(note->CaretPosition(), end);
    EventSystem::KeyDown(Key::Home);
    Frame();
    ASSERT_TRUE(note->Measure(g));
    // The text is one unbroken paragraph, so a Home that looked for a line break would end at 0.
    // Matching the start of some shown line while being above 0 proves it went by the wrapped
    // lines.
    bool atLineStart = false;
    for (const auto& l : g.Lines) atLineStart |= l.Start == note->CaretPosition();
    EXPECT_TRUE(atLineStart);
    EXPECT_GT(note->CaretPosition(), 0u);
    // The wheel scrolls the text back to its top.
    EventSystem::Wheel(CenterOf(note->gameObject()), {0, 50});
    Frame(2);
    // The caret is still near the end, so this also shows that the view stays where the wheel took
    // it and is not pulled back to the caret.
    EXPECT_TRUE(visible(0));
    EXPECT_GT(InkPixels(Screen().Frame(), area->ScreenRect()), 1000);
}

}  // namespace
