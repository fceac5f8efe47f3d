/*
 * Edits a UTF-8 string with a caret and a selection anchor held as byte offsets. Boundary,
 * Previous and Next find character starts by skipping continuation bytes, and the editing and
 * moving methods build on them. Insert does all replacing of selections, so Backspace and Delete
 * call it with empty text when something is selected. Edits leave Caret and Anchor equal, which
 * clears the selection.
 */
#include "engine/ui/TextEdit.h"

#include <algorithm>

namespace engine {
namespace {

// Bytes of the form 10xxxxxx continue a UTF-8 character; any other byte starts one.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t TextEdit::CodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

std::size_t TextEdit::Boundary(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    while (offset > 0 && offset < text.size() && IsContinuation(text[offset])) --offset;
    return offset;
}

std::size_t TextEdit::Previous(const std::string& text, std::size_t offset) {
    offset = Boundary(text, offset);
    if (offset == 0) return 0;
    // Steps onto the previous character's last byte, then back to its first: in "aé", 3 goes to 2,
    // then 1.
    --offset;
    while (offset > 0 && IsContinuation(text[offset])) --offset;
    return offset;
}

std::size_t TextEdit::Next(const std::string& text, std::size_t offset) {
    offset = Boundary(text, offset);
    if (offset >= text.size()) return text.size();
    ++offset;
    while (offset < text.size() && IsContinuation(text[offset])) ++offset;
    return offset;
}

std::string TextEdit::Selected() const {
    const auto [from, to] = Selection();
    return Text.substr(from, to - from);
}

bool TextEdit::Insert(std::string_view typed) {
    std::string add;
    for (char c : typed)
        if (c != '\r' && (c != '\n' || MultiLine)) add += c;
    const auto [from, to] = Selection();
    if (Limit > 0) {
        const std::size_t kept = CodePoints(Text) - CodePoints(std::string_view(Text).substr(from, to - from));
        // Text set past the limit leaves no room; the comparison keeps the unsigned subtraction
        // from wrapping. With Limit 5 and "ell" selected in "hello", 2 are kept and 3 may be
        // typed.
        std::size_t room = static_cast<std::size_t>(Limit) > kept ? static_cast<std::size_t>(Limit) - kept : 0;
        std::size_t i = 0;
        while (i < add.size() && room > 0) {
            i = Next(add, i);
            --room;
        }
        add.resize(i);
    }
    // Empty input still goes on when there is a selection, which is then erased.
    if (add.empty() && from == to) return false;
    Text.replace(from, to - from, add);
    Caret = Anchor = from + add.size();
    return true;
}

bool TextEdit::Backspace() {
    if (HasSelection()) return Insert("");
    if (Caret == 0) return false;
    const std::size_t from = Previous(Text, Caret);
    Text.erase(from, Caret - from);
    Caret = Anchor = from;
    return true;
}

bool TextEdit::Delete() {
    if (HasSelection()) return Insert("");
    if (Caret >= Text.size()) return false;
    Text.erase(Caret, Next(Text, Caret) - Caret);
    Anchor = Caret;
    return true;
}

void TextEdit::Left(bool extend) {
    if (HasSelection() && !extend) {
        Caret = Anchor = Selection().first;
        return;
    }
    MoveTo(Previous(Text, Caret), extend);
}

void TextEdit::Right(bool extend) {
    if (HasSelection() && !extend) {
        Caret = Anchor = Selection().second;
        return;
    }
    MoveTo(Next(Text, Caret), extend);
}

void TextEdit::Home(bool extend) {
    // The search starts before the caret, so a caret sitting on a line break stays with the line
    // it ends. At 0, Caret - 1 would wrap.
    const std::size_t lineStart = Caret == 0 ? std::string::npos : Text.rfind('\n', Caret - 1);
    MoveTo(lineStart == std::string::npos ? 0 : lineStart + 1, extend);
}

void TextEdit::End(bool extend) {
    const std::size_t lineEnd = Text.find('\n', Caret);
    MoveTo(lineEnd == std::string::npos ? Text.size() : lineEnd, extend);
}

void TextEdit::MoveTo(std::size_t offset, bool extend) {
    Caret = Boundary(Text, offset);
    if (!extend) Anchor = Caret;
    // A kept anchor is snapped too, as Text and Anchor are public and can be changed from outside.
    Anchor = Boundary(Text, Anchor);
}

void TextEdit::SelectAll() {
    Anchor = 0;
    Caret = Text.size();
}

void TextEdit::Reset(std::string text) {
    // Neither Limit nor MultiLine is applied here, unlike in Insert.
    Text = std::move(text);
    Caret = Anchor = Text.size();
}

}  // namespace engine
