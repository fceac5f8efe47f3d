/*
 * Edits a field's text, places the caret from keys and touches, scrolls it into view, and draws
 * caret, selection and composition. _edit holds the text and the caret as byte offsets; what is
 * shown is that text with _composition put in at the caret, so offsets have to be converted
 * between the two. Measure turns the shown text into lines with pixel positions, from which caret
 * movement, hit testing, scrolling and the overlay work. Edits and caret moves set _follow; Update
 * then copies the shown text to TextComponent and, once that is laid out, scrolls to the caret.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/gfx/Font.h"
#include "engine/platform/Clipboard.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

bool ShiftHeld() { return (SDL_GetModState() & KMOD_SHIFT) != 0; }

// The caret shows for the first half of every second while the field is focused.
bool CaretOn() { return std::fmod(Time::RealTime(), 1.0) < 0.5; }

RectTransform* RectOf(const Component* c) { return c ? c->gameObject().GetComponent<RectTransform>() : nullptr; }

}  // namespace

bool InputField::IsFocused() const { return EventSystem::Focused() == this; }

void InputField::Focus() {
    if (!IsInteractable()) return;
    _follow = true;
    EventSystem::SetFocus(this);
}

void InputField::Blur() {
    if (!IsFocused()) return;
    // Cleared first because SetFocus runs the OnEndEdit handlers before it returns.
    _composition.clear();
    EventSystem::SetFocus(nullptr);
}

void InputField::SetTextWithoutNotify(std::string text) {
    _edit.Reset(std::move(text));
    _composition.clear();
    _follow = true;
}

void InputField::Edited() {
    _follow = true;
    OnValueChanged.Invoke(_edit.Text);
}

void InputField::Insert(const std::string& utf8) {
    if (!IsInteractable()) return;
    Sync();
    _composition.clear();
    if (_edit.Insert(utf8)) Edited();
}

void InputField::Backspace() {
    if (!IsInteractable()) return;
    Sync();
    if (_edit.Backspace()) Edited();
}

void InputField::Delete() {
    if (!IsInteractable()) return;
    Sync();
    if (_edit.Delete()) Edited();
}

void InputField::MoveLeft(bool extend) {
    _edit.Left(extend);
    _follow = true;
}

void InputField::MoveRight(bool extend) {
    _edit.Right(extend);
    _follow = true;
}

void InputField::SetCaret(std::size_t offset, bool extend) {
    _edit.MoveTo(offset, extend);
    _follow = true;
}

void InputField::SelectAll() { _edit.SelectAll(); }

void InputField::MoveHome(bool extend) {
    Geometry g;
    if (!Measure(g)) {
        _edit.Home(extend);
    } else {
        // The start of the line as shown: a wrapped line starts where the wrap put it.
        const std::size_t at = ShownOffset(_edit.Caret);
        // The last line that starts at or before the caret wins. With lines at 0 to 5 and 6 to 11,
        // a caret at 8 goes to 6, and one at 5 still belongs to the first line and goes to 0.
        const Line* line = &g.Lines.front();
        for (const auto& l : g.Lines)
            if (l.Start <= at) line = &l;
        const std::size_t start = line->Start;
        // A start past the caret lies inside the composition, which has no place in the text, so
        // the caret stays. With the caret at 4 and 6 bytes composed, a line starting at 7 leaves
        // it at 4.
        _edit.MoveTo(start > _edit.Caret ? _edit.Caret : start, extend);
    }
    _follow = true;
}

void InputField::MoveEnd(bool extend) {
    Geometry g;
    if (!Measure(g) || !_composition.empty()) {
        _edit.End(extend);
    } else {
        const std::size_t at = _edit.Caret;
        const Line* line = &g.Lines.front();
        for (const auto& l : g.Lines)
            if (l.Start <= at) line = &l;
        // The caret may stand among spaces dropped at a wrap, past line.End; taking the larger
        // offset keeps it from moving back. With lines at 0 to 2 and 4 to 6, a caret at 3 stays at
        // 3.
        _edit.MoveTo(std::max(at, line->End), extend);
    }
    _follow = true;
}

void InputField::MoveUp(bool extend) { MoveVertically(-1, extend); }
void InputField::MoveDown(bool extend) { MoveVertically(1, extend); }

void InputField::MoveVertically(int lines, bool extend) {
    Geometry g;
    // A single-line field, one that cannot be measured yet or one with a composition is not
    // stepped through by rows: up and down act as Home and End.
    if (!MultiLine || !Measure(g) || !_composition.empty()) {
        if (lines < 0)
            _edit.Home(extend);
        else
            _edit.End(extend);
        _follow = true;
        return;
    }
    std::size_t index = 0;
    for (std::size_t i = 0; i < g.Lines.size(); ++i)
        if (g.Lines[i].Start <= _edit.Caret) index = i;
    const long target = static_cast<long>(index) + lines;
    if (target < 0) {
        _edit.MoveTo(0, extend);
    } else if (target >= static_cast<long>(g.Lines.size())) {
        _edit.MoveTo(_edit.Text.size(), extend);
    } else {
        const Line& from = g.Lines[index];
        const Line& to = g.Lines[static_cast<std::size_t>(target)];
        // Keeps the caret's place across: its x is looked up on the target line, at mid height so
        // that rounding cannot pick a neighbour. It is taken anew at each step, so passing through
        // a short line loses the old column.
        const float x = from.X + OffsetX(g, from, _edit.Caret);
        _edit.MoveTo(OffsetAt({x, to.Y + g.LineHeight / 2}), extend);
    }
    _follow = true;
}

bool InputField::Copy() {
    if (!_edit.HasSelection()) return false;
    return Clipboard::SetText(_edit.Selected());
}

bool InputField::Cut() {
    if (!_edit.HasSelection() || !IsInteractable()) return false;
    // The text is removed after the clipboard has taken it, so a failed copy loses nothing.
    if (!Clipboard::SetText(_edit.Selected())) return false;
    Sync();
    if (_edit.Insert("")) Edited();
    return true;
}

bool InputField::Paste() {
    if (!IsInteractable() || !Clipboard::HasText()) return false;
    Insert(Clipboard::GetText());
    return true;
}

void InputField::SetComposition(const std::string& utf8) {
    // The composition stands in for the selection it will replace.
    if (!utf8.empty() && _edit.HasSelection()) {
        Sync();
        if (_edit.Insert("")) Edited();
    }
    _composition = utf8;
    _follow = true;
}

// Maps an offset in the text to one in the shown text. With the caret at 3 and 2 bytes composed, 2
// stays 2 and 3 becomes 5: the caret itself is shown after the composition.
std::size_t InputField::ShownOffset(std::size_t offset) const {
    return offset >= _edit.Caret ? offset + _composition.size() : offset;
}

// Fills g with the lines of the shown text in screen pixels. It reads _edit and not
// TextComponent's value, so it is right even before Update has copied an edit over. On false g
// must not be used; on true it has at least one line, which callers rely on when they take
// front().
bool InputField::Measure(Geometry& g) const {
    const RectTransform* rt = RectOf(TextComponent.Get());
    if (!rt || !rt->LaidOut() || !Fonts::Available()) return false;
    const Text& text = *TextComponent;
    const RectF rect = rt->ScreenRect();
    const Vec2 scale = rt->ScreenScale();
    // The same choice of size as Text::Draw makes, so the caret lines up with the glyphs.
    const int size = text.ShownFontSize() > 0 ? text.ShownFontSize() : text.FontSize;
    g.PixelSize = std::max(1, static_cast<int>(std::lround(size * scale.y)));
    g.Bold = text.Bold;
    g.Shown = _edit.Text.substr(0, _edit.Caret) + _composition + _edit.Text.substr(_edit.Caret);
    const int wrap = text.Wrap ? std::max(1, static_cast<int>(std::floor(rect.w + 0.5f))) : 0;
    const TextLayout& layout = Fonts::Layout(g.Shown, g.PixelSize, g.Bold, wrap, text.LineSpacing);
    const TextLayout& one = Fonts::Layout("Ag", g.PixelSize, g.Bold, 0, text.LineSpacing);
    g.LineHeight = static_cast<float>(one.LineHeight > 0 ? one.LineHeight : g.PixelSize);
    const std::vector<std::string> empty{""};
    const auto& lines = layout.Lines.empty() ? empty : layout.Lines;
    const float height = layout.Lines.empty() ? static_cast<float>(one.Height) : static_cast<float>(layout.Height);
    const float width = layout.Lines.empty() ? 0.0f : static_cast<float>(layout.Width);

    // Placed as the renderer places the block of text (Renderer::TextBlock).
    float x = rect.x, y = rect.y;
    const TextAnchor a = text.Alignment;
    const bool center = a == TextAnchor::UpperCenter || a == TextAnchor::MiddleCenter || a == TextAnchor::LowerCenter;
    const bool right = a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight;
    const bool middle = a == TextAnchor::MiddleLeft || a == TextAnchor::MiddleCenter || a == TextAnchor::MiddleRight;
    const bool bottom = a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter || a == TextAnchor::LowerRight;
    if (center) x += (rect.w - width) / 2;
    if (right) x += rect.w - width;
    if (middle) y += (rect.h - height) / 2;
    if (bottom) y += rect.h - height;
    x = std::round(x);
    y = std::round(y);

    // Where each line lies in the text: the breaker drops the space at a wrap and the line
    // break between paragraphs.
    const std::string& shown = g.Shown;
    std::size_t cursor = 0;
    g.Lines.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        // The text "ab cd", a line break and "ef", shown as three lines, gives 0 to 2, 3 to 5 and
        // 6 to 8. Skipping stops where the line's own text begins, so spaces that open a line stay
        // in it, and at most one break is passed, so an empty line keeps its own entry.
        if (i > 0) {
            while (cursor < shown.size() && shown[cursor] == ' ' && shown.compare(cursor, l.size(), l) != 0) ++cursor;
            if (cursor < shown.size() && shown[cursor] == '\n') ++cursor;
        }
        Line line;
        line.Start = cursor;
        line.End = std::min(shown.size(), cursor + l.size());
        cursor = line.End;
        const float lineWidth = i < layout.LineWidths.size() ? static_cast<float>(layout.LineWidths[i]) : 0.0f;
        line.Width = lineWidth;
        line.X = x + (center ? (width - lineWidth) / 2 : right ? width - lineWidth : 0);
        line.Y = y + static_cast<float>(i) * g.LineHeight;
        g.Lines.push_back(line);
    }
    return true;
}

float InputField::OffsetX(const Geometry& g, const Line& line, std::size_t offset) {
    // An offset off the line, such as a caret on a space dropped at a wrap, counts as the line's
    // nearer end.
    offset = std::clamp(offset, line.Start, line.End);
    return static_cast<float>(Fonts::Width(g.Shown.substr(line.Start, offset - line.Start), g.PixelSize, g.Bold));
}

// Finds the text offset nearest to a screen point, or the end of the text when there is no
// geometry. Points above or below the block fall to the first or last line.
std::size_t InputField::OffsetAt(Vec2 screen) const {
    Geometry g;
    if (!Measure(g)) return _edit.Text.size();
    const float row = (screen.y - g.Lines.front().Y) / std::max(1.0f, g.LineHeight);
    const std::size_t index = static_cast<std::size_t>(std::clamp(std::floor(row), 0.0f, float(g.Lines.size() - 1)));
    const Line& line = g.Lines[index];
    const float x = screen.x - line.X;
    std::size_t best = line.Start;
    float bestDistance = std::abs(x);
    // Tries the boundaries that Next yields: with these at 0, 10 and 20 pixels, a point at 14
    // takes the one at 10. An equal distance keeps the earlier one. The loop also ends if Next
    // stops advancing.
    for (std::size_t at = TextEdit::Next(g.Shown, line.Start); at <= line.End && at > line.Start;
         at = TextEdit::Next(g.Shown, at)) {
        const float distance = std::abs(OffsetX(g, line, at) - x);
        if (distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
        if (at == line.End) break;
    }
    // Back from the shown text to the text: a point inside the composition is the caret.
    if (best <= _edit.Caret) return best;
    if (best < _edit.Caret + _composition.size()) return _edit.Caret;
    // With the caret at 3 and 2 bytes composed, shown 4 gives 3 and shown 6 gives 4.
    return best - _composition.size();
}

void InputField::ScrollLines(float lines) {
    Geometry g;
    if (!MultiLine || !Measure(g)) return;
    RectTransform* rt = RectOf(TextComponent.Get());
    const float scale = std::max(1e-6f, rt->ScreenScale().y);
    GameObject* parent = TextComponent->gameObject().Parent();
    const RectTransform* area = parent ? parent->GetComponent<RectTransform>() : nullptr;
    const float visible = area ? area->ScreenRect().h : rt->ScreenRect().h;
    // In canvas units: 10 lines of 20 pixels in a view of 120, at 2 pixels per unit, scroll by up
    // to 40.
    const float most = std::max(0.0f, g.Lines.size() * g.LineHeight - visible) / scale;
    _scroll = std::clamp(_scroll - lines * g.LineHeight / scale, 0.0f, most);
    // Otherwise a pending follow would pull the view back to the caret in the next Update.
    _follow = false;
    ApplyScroll(*rt);
    Runtime::RequestFrame();
}

void InputField::ApplyScroll(RectTransform& text) const {
    // The text's rectangle grows past the field's top (or left) edge by the scroll and keeps its
    // other edge, so that it always covers what shows: the drawing skips a rectangle out of view.
    if (MultiLine) {
        // A scroll of 40 makes the rectangle 40 taller and raises its middle by 20. Both values
        // are overwritten here, so nothing else can use them on the scrolling axis.
        text.SizeDelta.y = _scroll;
        text.AnchoredPosition.y = _scroll / 2;
    } else {
        text.SizeDelta.x = _scroll;
        text.AnchoredPosition.x = -_scroll / 2;
    }
}

// Moves the view by the least that shows the caret, working in pixels and storing canvas units.
void InputField::FollowCaret() {
    Geometry g;
    if (!Measure(g)) return;
    auto* rt = RectOf(TextComponent.Get());
    GameObject* parent = TextComponent->gameObject().Parent();
    const RectTransform* area = parent ? parent->GetComponent<RectTransform>() : nullptr;
    const RectF rect = rt->ScreenRect();
    const float scale = std::max(1e-6f, MultiLine ? rt->ScreenScale().y : rt->ScreenScale().x);
    const std::size_t caret = ShownOffset(_edit.Caret);
    const Line* line = &g.Lines.front();
    for (const auto& l : g.Lines)
        if (l.Start <= caret) line = &l;
    const float caretWidth = std::max(2.0f, std::round(3 * scale));
    float scroll = _scroll * scale;
    if (MultiLine) {
        const float visible = area ? area->ScreenRect().h : rect.h;
        const float top = line->Y - rect.y;
        if (top < scroll) scroll = top;
        if (top + g.LineHeight > scroll + visible) scroll = top + g.LineHeight - visible;
        // Pulls the scroll back after lines were deleted, and holds it at 0 while the text fits.
        scroll = std::clamp(scroll, 0.0f, std::max(0.0f, g.Lines.size() * g.LineHeight - visible));
    } else {
        const float visible = area ? area->ScreenRect().w : rect.w;
        const float at = line->X - rect.x + OffsetX(g, *line, caret);
        if (at < scroll) scroll = at;
        if (at + caretWidth > scroll + visible) scroll = at + caretWidth - visible;
        scroll = std::clamp(scroll, 0.0f, std::max(0.0f, line->Width + caretWidth - visible));
    }
    const float units = scroll / scale;
    if (units != _scroll) Runtime::RequestFrame();
    _scroll = units;
    ApplyScroll(*rt);
    // The input method's window opens beside the caret.
    if (IsFocused()) {
        const float x = line->X + OffsetX(g, *line, caret) - (MultiLine ? 0 : scroll - _scroll * scale);
        SDL_Rect where{static_cast<int>(x), static_cast<int>(line->Y), static_cast<int>(caretWidth), static_cast<int>(g.LineHeight)};
        SDL_SetTextInputRect(&where);
    }
}

void InputField::PointerDown(Vec2 screen) {
    Selectable::PointerDown(screen);
    // An unfocused field waits for PointerUp, so a drag begun on it can still move a scroll view
    // around it.
    if (!IsInteractable() || !IsFocused()) return;
    // A press in a focused field moves the caret there, or selects up to it with Shift.
    SetCaret(OffsetAt(screen), ShiftHeld());
    _dragging = true;
}

void InputField::PointerDrag(Vec2 screen) {
    if (_dragging && IsFocused()) SetCaret(OffsetAt(screen), true);
}

void InputField::PointerUp(Vec2 screen, bool inside) {
    const bool wasPressed = _pressed;
    const bool dragged = _dragging;
    _dragging = false;
    Selectable::PointerUp(screen, inside);
    // The press has already placed the caret in this case; placing it again would drop the
    // selection made by dragging.
    if (!wasPressed || !inside || dragged) return;
    if (!IsFocused()) {
        Focus();
        if (IsFocused()) SetCaret(OffsetAt(screen), false);
    }
}

void InputField::Start() {
    // A field put together by hand gets the overlay that draws its caret and selection.
    if (!TextComponent) return;
    GameObject* area = TextComponent->gameObject().Parent();
    if (!area) return;
    // An overlay already tied to this field is kept, so that the caret is not drawn twice.
    for (auto& child : area->Children())
        if (auto* overlay = child->GetComponent<InputFieldOverlay>(); overlay && overlay->Field.Get() == this) return;
    auto& object = GameObject::Create("Caret", area);
    RectTransform::On(object).Stretch();
    object.AddComponent<InputFieldOverlay>().Field = this;
}

void InputField::Update() {
    // The frame asked for below is at the next half second, when CaretOn changes: at 3.2 that is
    // 3.5, and at 3.5 it is 4.
    const bool focused = IsFocused();
    // The caret blinks twice a second while focused.
    if (focused) Runtime::RequestFrameAt(std::floor(Time::RealTime() * 2 + 1) / 2);
    if (TextComponent) {
        const std::string shown = _edit.Text.substr(0, _edit.Caret) + _composition + _edit.Text.substr(_edit.Caret);
        if (TextComponent->GetText() != shown) TextComponent->SetText(shown);
        // Without a laid out rectangle _follow stays set, and a later Update tries again.
        if (_follow && RectOf(TextComponent.Get()) && RectOf(TextComponent.Get())->LaidOut()) {
            FollowCaret();
            _follow = false;
        }
    }
    if (PlaceholderComponent) {
        PlaceholderComponent->SetText(Placeholder);
        PlaceholderComponent->gameObject().SetActive(_edit.Text.empty() && _composition.empty() && !focused);
    }
}

void InputField::OnDisable() {
    Blur();
    _dragging = false;
    Selectable::OnDisable();
}

void InputFieldOverlay::Draw(Renderer& renderer, const RectF&, Vec2 scale, engine::Color tint) {
    InputField* field = Field.Get();
    if (!field || !field->TextComponent) return;
    const bool focused = field->IsFocused();
    // Selection offsets count in the text and line offsets in the shown text; the two agree when
    // nothing is being composed.
    const bool selecting = field->HasSelection() && field->_composition.empty();
    if (!focused && !selecting) return;
    InputField::Geometry g;
    if (!field->Measure(g)) return;
    auto lineOf = [&](std::size_t offset) -> const InputField::Line& {
        const InputField::Line* line = &g.Lines.front();
        for (const auto& l : g.Lines)
            if (l.Start <= offset) line = &l;
        return *line;
    };
    if (selecting) {
        const auto [from, to] = field->_edit.Selection();
        for (const auto& line : g.Lines) {
            // An empty line is marked when the selection covers its start; a selection that ends
            // just there leaves it out.
            if (line.End < from || line.Start > to || (line.Start == line.End && (line.Start < from || line.Start >= to)))
                continue;
            const float x0 = InputField::OffsetX(g, line, std::max(from, line.Start));
            // An empty line has no width of its own, so the third of the font size added below is
            // what makes it visible: 10 pixels at size 30.
            float x1 = InputField::OffsetX(g, line, std::min(to, line.End));
            // A selection that goes on past the line's end shows a little of its break.
            if (to > line.End) x1 += g.PixelSize / 3.0f;
            if (x1 > x0) renderer.FillRect({line.X + x0, line.Y, x1 - x0, g.LineHeight}, Multiply(Selection, tint));
        }
    }
    const Color ink = Multiply(field->TextComponent->TextColor, tint);
    const std::size_t caret = field->ShownOffset(field->_edit.Caret);
    if (!field->_composition.empty()) {
        // The words being composed are underlined until they are typed.
        const std::size_t start = field->_edit.Caret;
        const auto& line = lineOf(start);
        const float x0 = InputField::OffsetX(g, line, start);
        const float x1 = InputField::OffsetX(g, line, start + field->_composition.size());
        const float thick = std::max(1.0f, std::round(2 * scale.y));
        renderer.FillRect({line.X + x0, line.Y + g.LineHeight - thick, std::max(thick, x1 - x0), thick}, ink);
    }
    if (focused && CaretOn()) {
        const auto& line = lineOf(caret);
        // Whole pixels and at least 2, so that a small scale does not lose the caret.
        const float width = std::max(2.0f, std::round(3 * scale.y));
        renderer.FillRect({line.X + InputField::OffsetX(g, line, caret), line.Y, width, g.LineHeight}, ink);
    }
}

}  // namespace engine
