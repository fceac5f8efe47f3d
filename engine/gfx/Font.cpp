#include "engine/gfx/Font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <unordered_map>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Rounder faces first where the machine has them; fontconfig falls back along the list. Only
// faces whose Cyrillic has the upright print shapes a child learns to read (no italic-like
// "т" as "m", as some rounded display faces draw it).
constexpr const char* FACE_PATTERN = "Nunito,Rubik,Fredoka,Noto Sans,Open Sans,DejaVu Sans,sans-serif:lang=ru";
constexpr std::size_t LAYOUT_CACHE_LIMIT = 8192;

struct Face {
    std::string path;
    std::vector<unsigned char> bytes;  // TTF_OpenFontRW reads from here for every size
    std::map<int, TTF_Font*> sizes;
};

// What the search finds, made on a worker when the app starts so that the first frame does not
// wait for fontconfig to read its configuration and scan the fonts.
struct Found {
    std::string path[2];
    std::vector<unsigned char> bytes[2];
};

struct State {
    bool searched = false;
    bool ttf = false;
    std::future<Found> prefetched;
    Face faces[2];
    std::unordered_map<std::string, TextLayout> layouts;

    // The faces opened for each size belong to the cache: close them when the process ends,
    // unless SDL_ttf was already shut down (closing then would reach into freed FreeType state).
    ~State() {
        if (!TTF_WasInit()) return;
        for (auto& face : faces)
            for (auto& [size, font] : face.sizes) TTF_CloseFont(font);
    }
};

State& S() {
    static State state;
    return state;
}

std::string Find(bool bold) {
    if (!FcInit()) return "";
    std::string result;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(FACE_PATTERN));
    if (!pattern) return "";
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pattern, &res);
    if (match) {
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        const bool cyrillic = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                              FcCharSetHasChar(charset, 0x0416) && FcCharSetHasChar(charset, 'A');
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && cyrillic)
            result = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

// Finds both faces and reads their files; touches no state of the cache, so it may run anywhere.
Found FindFaces() {
    Found found;
    for (int bold = 0; bold < 2; ++bold) {
        found.path[bold] = Find(bold == 1);
        if (found.path[bold].empty() && bold == 1) found.path[bold] = found.path[0];
        std::ifstream in(found.path[bold], std::ios::binary | std::ios::ate);
        if (!found.path[bold].empty() && in) {
            found.bytes[bold].resize(static_cast<std::size_t>(in.tellg()));
            in.seekg(0);
            in.read(reinterpret_cast<char*>(found.bytes[bold].data()), static_cast<std::streamsize>(found.bytes[bold].size()));
            if (!in) found.bytes[bold].clear();
        }
    }
    return found;
}

void Search() {
    auto& s = S();
    if (s.searched) return;
    s.searched = true;
    s.ttf = TTF_WasInit() || TTF_Init() == 0;
    if (!s.ttf) {
        Log::Error("Fonts: SDL_ttf does not start: {}", TTF_GetError());
        return;
    }
    Found found = s.prefetched.valid() ? s.prefetched.get() : FindFaces();
    for (int bold = 0; bold < 2; ++bold) {
        Face& face = s.faces[bold];
        face.path = std::move(found.path[bold]);
        face.bytes = std::move(found.bytes[bold]);
        if (face.bytes.empty()) Log::Error("Fonts: no face with Latin and Cyrillic letters was found");
    }
}

int Measure(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::size_t Utf8Length(const std::string& s, std::size_t from, std::size_t count) {
    // Bytes taken by `count` code points starting at `from`.
    std::size_t i = from;
    while (count > 0 && i < s.size()) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --count;
    }
    return i - from;
}

// Russian typesetting keeps a one-letter preposition or conjunction with the word after it:
// "с" alone at the end of a line reads as a stray letter, so "Зарядка с видео" breaks before
// "с", never after it.
bool ClingsToNext(const std::string& word) {
    static const std::string CLINGING[] = {"в", "к", "с", "у", "о", "и", "а", "я", "В", "К", "С", "У", "О", "И", "А", "Я"};
    for (const auto& letter : CLINGING)
        if (word == letter) return true;
    return false;
}

// The paragraph's words, a clinging word joined (with its space) to the word after it.
std::vector<std::string> Units(const std::string& paragraph) {
    std::vector<std::string> units;
    bool glue = false;
    std::size_t i = 0;
    while (i <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', i);
        if (space == std::string::npos) space = paragraph.size();
        std::string word = paragraph.substr(i, space - i);
        i = space + 1;
        const bool clings = ClingsToNext(word) && i <= paragraph.size();
        if (glue)
            units.back() += " " + word;
        else
            units.push_back(std::move(word));
        glue = clings;
    }
    return units;
}

// Breaks one paragraph into lines; true when a word had to be split, having no room of its own.
bool BreakParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth, std::vector<std::string>& lines) {
    if (maxWidth <= 0 || Measure(font, paragraph) <= maxWidth) {
        lines.push_back(paragraph);
        return false;
    }
    bool split = false;
    std::string line;
    // Puts a word (or a clinging word with its next) after the line, or on a line of its own.
    auto place = [&](std::string word) {
        std::string candidate = line.empty() ? word : line + " " + word;
        if (Measure(font, candidate) <= maxWidth) {
            line = std::move(candidate);
            return;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        // A word wider than the line is split where it runs out of room.
        while (Measure(font, word) > maxWidth) {
            int extent = 0, count = 0;
            TTF_MeasureUTF8(font, word.c_str(), maxWidth, &extent, &count);
            const std::size_t bytes = Utf8Length(word, 0, std::max(1, count));
            lines.push_back(word.substr(0, bytes));
            word = word.substr(bytes);
            split = true;
        }
        line = std::move(word);
    };
    for (auto& unit : Units(paragraph)) {
        const std::string candidate = line.empty() ? unit : line + " " + unit;
        const bool joined = unit.find(' ') != std::string::npos;
        // Words kept together that are too wide for any line go one by one after all.
        if (joined && Measure(font, candidate) > maxWidth && Measure(font, unit) > maxWidth) {
            std::size_t i = 0;
            while (i <= unit.size()) {
                std::size_t space = unit.find(' ', i);
                if (space == std::string::npos) space = unit.size();
                place(unit.substr(i, space - i));
                i = space + 1;
            }
            continue;
        }
        place(std::move(unit));
    }
    if (!line.empty()) lines.push_back(line);
    return split;
}

}  // namespace

void Fonts::Prefetch() {
    auto& s = S();
    if (s.searched || s.prefetched.valid()) return;
    s.prefetched = std::async(std::launch::async, FindFaces);
}

bool Fonts::Available() {
    Search();
    return S().ttf && !S().faces[0].bytes.empty();
}

TTF_Font* Fonts::Get(int pixelSize, bool bold) {
    if (!Available()) return nullptr;
    pixelSize = std::max(1, std::min(pixelSize, 512));
    Face& face = S().faces[bold ? 1 : 0];
    if (face.bytes.empty()) return nullptr;
    auto& font = face.sizes[pixelSize];
    if (!font) {
        SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
        font = TTF_OpenFontRW(rw, 1, pixelSize);
        if (!font) {
            Log::Error("Fonts: cannot open {} at {} px: {}", face.path, pixelSize, TTF_GetError());
            face.sizes.erase(pixelSize);
            return nullptr;
        }
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    return font;
}

int Fonts::Width(const std::string& text, int pixelSize, bool bold) {
    TTF_Font* font = Get(pixelSize, bold);
    return font ? Measure(font, text) : 0;
}

const TextLayout& Fonts::Layout(const std::string& text, int pixelSize, bool bold, int maxWidth, float lineSpacing) {
    auto& s = S();
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(maxWidth) + ":" +
                      std::to_string(static_cast<int>(lineSpacing * 100)) + ":" + text;
    if (auto it = s.layouts.find(key); it != s.layouts.end()) return it->second;
    if (s.layouts.size() > LAYOUT_CACHE_LIMIT) s.layouts.clear();
    TextLayout layout;
    if (TTF_Font* font = Get(pixelSize, bold)) {
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            layout.SplitWords |= BreakParagraph(font, text.substr(start, end - start), maxWidth, layout.Lines);
            start = end + 1;
        }
        if (text.empty()) layout.Lines.clear();
        layout.LineHeight = static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing));
        for (auto& line : layout.Lines) {
            const int w = Measure(font, line);
            layout.LineWidths.push_back(w);
            layout.Width = std::max(layout.Width, w);
        }
        const int n = static_cast<int>(layout.Lines.size());
        layout.Height = n == 0 ? 0 : layout.LineHeight * (n - 1) + TTF_FontHeight(font);
    }
    return s.layouts.emplace(std::move(key), std::move(layout)).first->second;
}

}  // namespace engine
