#pragma once
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A block of text broken into lines, measured in pixels.
struct TextLayout {
    std::vector<std::string> Lines;
    std::vector<int> LineWidths;
    int Width = 0;
    int Height = 0;
    int LineHeight = 0;
    // A word was wider than a line and had to be split.
    bool SplitWords = false;
};

// The app's typeface, found through fontconfig: a friendly sans-serif that covers Latin and
// Cyrillic, regular and bold, opened once per pixel size. Main thread only.
class Fonts {
public:
    // Starts looking for the faces on a thread of its own, for the first text to find them
    // ready; the first use waits for it, or searches itself when nothing started it.
    static void Prefetch();
    // False when no usable face was found; text then draws nothing.
    static bool Available();
    static TTF_Font* Get(int pixelSize, bool bold);

    // Breaks `text` into lines no wider than `maxWidth` pixels (0: only at line breaks), at
    // spaces where it can and inside a word only when the word alone is too wide. A Russian
    // one-letter preposition or conjunction (в, к, с, у, о, и, а, я) stays on the line of the
    // word after it. Measurements are cached, so laying out the same label each frame is cheap.
    // The width of one line of text in pixels.
    static int Width(const std::string& text, int pixelSize, bool bold);
    static const TextLayout& Layout(const std::string& text, int pixelSize, bool bold, int maxWidth, float lineSpacing = 1);
};

}  // namespace engine
