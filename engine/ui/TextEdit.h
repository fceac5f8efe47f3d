#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The editing rules of a text field, apart from how it looks: a caret and a selection anchor as
// byte offsets that always sit between whole UTF-8 characters, typing that replaces the
// selection, deleting by whole characters, and a limit in characters.
struct TextEdit {
    std::string Text;
    std::size_t Caret = 0;
    // The other end of the selection; equal to Caret when nothing is selected.
    std::size_t Anchor = 0;
    // The most characters (code points) the text may hold; 0 for no limit.
    int Limit = 0;
    // Whether line breaks may be typed.
    bool MultiLine = false;

    bool HasSelection() const { return Caret != Anchor; }
    // Start and end of the selection.
    std::pair<std::size_t, std::size_t> Selection() const {
        return Caret < Anchor ? std::pair{Caret, Anchor} : std::pair{Anchor, Caret};
    }
    std::string Selected() const;

    // Replaces the selection with `typed` (line breaks dropped from a one-line field, carriage
    // returns always), cut at the limit on a character boundary; false when nothing changed.
    bool Insert(std::string_view typed);
    // Deletes the selection, or the character before (Backspace) or after (Delete) the caret.
    bool Backspace();
    bool Delete();
    // Moves the caret one character, to the start or end of its line, or to `offset` (snapped
    // back to a character boundary); `extend` keeps the anchor, selecting what lies between.
    // Left or Right with a selection and no `extend` go to the selection's edge.
    void Left(bool extend);
    void Right(bool extend);
    void Home(bool extend);
    void End(bool extend);
    void MoveTo(std::size_t offset, bool extend);
    void SelectAll();
    // Replaces the whole text, the caret at its end.
    void Reset(std::string text);

    // The boundary before or after `offset`.
    static std::size_t Previous(const std::string& text, std::size_t offset);
    static std::size_t Next(const std::string& text, std::size_t offset);
    // `offset`, or the nearest boundary before it.
    static std::size_t Boundary(const std::string& text, std::size_t offset);
    static std::size_t CodePoints(std::string_view text);
};

}  // namespace engine
