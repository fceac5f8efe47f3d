// 300 mat cards (a picture and a two-line Cyrillic title each) in a scroll view, scrolled from
// end to end headless: the cost of a whole frame of the app (updates, layout, drawing) beside
// a bare SDL loop that draws the same pictures, card shapes and pre-rendered titles at the same
// places on the same kind of target, once with the pictures as they are and once with them
// scaled beforehand to the size they are shown (the best a hand-written loop could do). Runs at
// 1280 × 720, 1920 × 1080 and 3840 × 2160, or at the one size of `--size WxH`. The last line,
// "cards ratio R", is the app's 99th percentile over that of the pre-scaled loop at 1920 × 1080
// (or at the size asked for).
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/window/Display.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/Renderer.h"
#include "engine/object/SceneManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Anchor;
using engine::RectTransform;
using engine::Widgets;

// BuildCards and Floor::Run look pictures up by card number without a bounds check, so
// MakePictures and the title loop in Floor must both run to this same count.
constexpr int CARDS = 300;
constexpr int PICTURE_SIDE = 512;
constexpr int COLUMNS = 6;
// Units of a 1920 × 1080 layout, not pixels: Floor multiplies them by its _scale as it draws.
// BuildCards reads the same constants, so a change here moves both layouts together.
constexpr float CELL_W = 256, CELL_H = 272, GAP = 22, PAD_TOP = 24, PAD_BOTTOM = 24;
// Centres the columns: 6 * 256 + 5 * 22 = 1646 units of cards and gaps leave (1920 - 1646) / 2 =
// 137 on either side.
constexpr float PAD_LEFT = (1920 - (COLUMNS * CELL_W + (COLUMNS - 1) * GAP)) / 2;
constexpr float PICTURE_W = 232, PICTURE_H = 163, PICTURE_TOP = 12;
constexpr float TITLE_W = 232, TITLE_H = 84, TITLE_BOTTOM = 10;
constexpr int TITLE_SIZE = 28;
constexpr int CARD_RADIUS = 28;
constexpr int FRAMES_ONE_WAY = 600;
constexpr engine::Color SKY = engine::Color::Rgb(0xBDE8FF);

const char* NAMES[] = {"Ёжик", "Галька", "Тропинка", "Поляна", "Кочки", "Черепашка", "Травка", "Горка", "Сундучок", "Ромашка"};

// The modulus must match the number of NAMES. Cards 0 and 10 share a name, but the running number
// keeps their titles different, which is why Floor needs a title texture per card.
std::string TitleOf(int i) {
    return std::string("Коврик «") + NAMES[i % 10] + "»\nмассажный №" + std::to_string(i + 1);
}

std::vector<std::shared_ptr<engine::Texture>> MakePictures() {
    std::vector<std::shared_ptr<engine::Texture>> out;
    for (int i = 0; i < CARDS; ++i) {
        auto t = std::make_shared<engine::Texture>(PICTURE_SIDE, PICTURE_SIDE);
        std::uint8_t* p = t->PixelData();
        // 37 and 255 share no factor, so the hue first repeats after 255 cards: card 1 gets 37,
        // card 7 gets 259 % 255 = 4, card 255 is back at 0.
        const int hue = (i * 37) % 255;
        for (int y = 0; y < PICTURE_SIDE; ++y)
            for (int x = 0; x < PICTURE_SIDE; ++x, p += 4) {
                const bool bump = ((x / 32 + y / 32) % 2) == 0;
                // The sum can pass 255 and wraps to stay in a byte: hue 200 at x = 300 gives 275 %
                // 256 = 19.
                p[0] = static_cast<std::uint8_t>((hue + x / 4) % 256);
                p[1] = static_cast<std::uint8_t>(bump ? 200 : 120);
                p[2] = static_cast<std::uint8_t>((255 - hue + y / 4) % 256);
                p[3] = 255;
            }
        t->Apply();
        out.push_back(std::move(t));
    }
    return out;
}

float ContentHeight() {
    // Rounds up so that a partly filled last row still counts; 300 cards in 6 columns make 50
    // rows, and the content is 48 + 50 * 272 + 49 * 22 = 14726 units high.
    const int rows = (CARDS + COLUMNS - 1) / COLUMNS;
    return PAD_TOP + PAD_BOTTOM + rows * CELL_H + (rows - 1) * GAP;
}

// Scroll position of frame `f`: down to the end and back up, at an even speed.
float PositionAt(int f) {
    const int phase = f % (2 * FRAMES_ONE_WAY);
    // t climbs from 0 to 1 over the first 600 frames and falls back over the next 600: frame 300
    // gives 0.5, frame 600 gives 1, frame 900 gives 2 - 1.5 = 0.5.
    const float t = phase < FRAMES_ONE_WAY ? float(phase) / FRAMES_ONE_WAY : 2 - float(phase) / FRAMES_ONE_WAY;
    return 1 - t;  // 1 is the top
}

struct Stats {
    double median = 0, p99 = 0;
};

// Takes its own copy because it sorts. It needs at least one sample: the indices below are not
// guarded against an empty vector.
Stats Summarize(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    Stats s;
    s.median = ms[ms.size() / 2];
    // With the 2400 samples Measure collects this is index 2376, so 23 slower frames lie above it;
    // the min keeps the index inside the vector.
    s.p99 = ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))];
    return s;
}

// The app: the scene a menu would build.
engine::ScrollRect* g_scroll = nullptr;

// Runs each time the "cards" scene is loaded, once per measured size. What it builds has to match
// Floor::Run in colours, places and text, or the two timings no longer compare the same picture.
void BuildCards(const std::vector<std::shared_ptr<engine::Texture>>& pictures) {
    auto& root = Widgets::Canvas("Cards");
    root.GetComponent<engine::Canvas>()->Mode = engine::ScaleMode::Expand;
    RectTransform::On(Widgets::Image("Background", root, SKY).gameObject()).Stretch();
    auto& scroll = Widgets::ScrollView("List", root);
    RectTransform::On(scroll.gameObject()).Stretch();
    auto& grid = scroll.Content->gameObject().AddComponent<engine::GridLayout>();
    grid.CellSize = {CELL_W, CELL_H};
    grid.Spacing = {GAP, GAP};
    grid.Padding = {PAD_LEFT, PAD_LEFT, PAD_TOP, PAD_BOTTOM};
    grid.Constraint = engine::GridConstraint::FixedColumnCount;
    grid.ConstraintCount = COLUMNS;
    for (int i = 0; i < CARDS; ++i) {
        auto& card = Widgets::Button("Card" + std::to_string(i), scroll.Content->gameObject(), "", {1, 1, 1, 1}, CARD_RADIUS);
        // Relies on the button having a child called "Label" with a Text on it, even though the
        // button is made with an empty caption.
        auto* title = card.gameObject().Find("Label")->GetComponent<engine::Text>();
        title->SetText(TitleOf(i));
        title->FontSize = TITLE_SIZE;
        // Keeps the title at its set size and its own line break, like the titles Floor renders
        // beforehand.
        title->BestFit = false;
        title->Wrap = false;
        title->TextColor = engine::Color::Rgb(0x2B2D42);
        RectTransform::On(title->gameObject()).Place(Anchor::Bottom, {0, TITLE_BOTTOM}, {TITLE_W, TITLE_H});
        auto& picture = Widgets::Rect("Picture", card.gameObject());
        RectTransform::On(picture).Place(Anchor::Top, {0, -PICTURE_TOP}, {PICTURE_W, PICTURE_H});
        auto& raw = picture.AddComponent<engine::RawImage>();
        raw.Texture = pictures[i];
        raw.RaycastTarget = false;
    }
    // RunApp scrolls through this pointer, so the scene must be loaded before RunApp is called.
    // Loading the scene again points it at the new list.
    g_scroll = &scroll;
}

std::vector<double> RunApp(int frames, int firstFrame) {
    std::vector<double> ms;
    for (int f = 0; f < frames; ++f) {
        // Set before the clock starts, so the sample holds the frame itself and not this call.
        g_scroll->SetVerticalNormalizedPosition(PositionAt(firstFrame + f));
        const auto start = Clock::now();
        engine::Runtime::Frame(1.0 / 60);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return ms;
}

// The floor: SDL's software renderer on a surface of the same size, drawing what the app
// draws with nothing around it: every texture made beforehand, positions computed inline.
class Floor {
public:
    // With `prescaled` every picture is made at its drawn size beforehand, so the loop only
    // copies: the best a hand-written loop could do.
    Floor(const std::vector<std::shared_ptr<engine::Texture>>& pictures, bool prescaled, int width, int height) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        _sdl = SDL_CreateSoftwareRenderer(_surface);
        // The smaller ratio makes the whole 1920 × 1080 layout fit: 1280 × 720 gives 0.667, 3840 ×
        // 2160 gives 2. It has to be set before Snap is called below.
        _scale = std::min(width / 1920.0f, height / 1080.0f);
        _prescaled = prescaled;
        // The size pictures are scaled to beforehand: 232 × 163 pixels at 1920 × 1080, 155 × 109
        // at 1280 × 720, 464 × 326 at 3840 × 2160.
        const SDL_Rect drawn = Snap(0, 0, PICTURE_W, PICTURE_H);
        for (auto& p : pictures) {
            std::vector<std::uint8_t> argb(p->Pixels().size());
            // Reorders the channels into the format of the target surface here, outside the timed
            // loop.
            SDL_ConvertPixels(p->Width(), p->Height(), SDL_PIXELFORMAT_RGBA32, p->Pixels().data(), p->Width() * 4,
                              SDL_PIXELFORMAT_ARGB8888, argb.data(), p->Width() * 4);
            int w = p->Width(), h = p->Height();
            if (prescaled) {
                // This surface borrows argb's memory instead of copying it, so the stretch must be
                // finished before argb is overwritten. Freeing the surface leaves the vector's
                // memory alone.
                SDL_Surface* full = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
                SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, drawn.w, drawn.h, 32, SDL_PIXELFORMAT_ARGB8888);
                SDL_SoftStretchLinear(full, nullptr, small, nullptr);
                w = drawn.w, h = drawn.h;
                // Copies the small picture as one block, which works because rows of 32-bit pixels
                // carry no padding. From here on argb, w and h describe the scaled picture, and
                // the texture below is made from them.
                argb.assign(static_cast<std::uint8_t*>(small->pixels), static_cast<std::uint8_t*>(small->pixels) + w * h * 4);
                SDL_FreeSurface(full);
                SDL_FreeSurface(small);
            }
            SDL_Texture* t = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
            SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            _pictures.push_back(t);
        }
        // The font is opened at the pixel size shown, 28 at 1920 × 1080, 19 at 1280 × 720 and 56
        // at 3840 × 2160, so titles are copied without scaling.
        TTF_Font* font = engine::Fonts::Get(static_cast<int>(std::lround(TITLE_SIZE * _scale)), false);
        for (int i = 0; i < CARDS; ++i) {
            // A wrap length of 0 breaks lines at the newline in the text and nowhere else. The
            // colour is 0x2B2D42, as in BuildCards.
            SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(font, TitleOf(i).c_str(), SDL_Color{43, 45, 66, 255}, 0);
            _titles.push_back(SDL_CreateTextureFromSurface(_sdl, text));
            _titleSizes.push_back({text->w, text->h});
            SDL_FreeSurface(text);
        }
        // The card's rounded shape at its drawn size, made once.
        const int cw = static_cast<int>(std::lround(CELL_W * _scale)), ch = static_cast<int>(std::lround(CELL_H * _scale));
        SDL_Surface* shape = SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, SDL_PIXELFORMAT_ARGB8888);
        const float r = CARD_RADIUS * _scale;
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) {
                // The nearest point of the card's inner rectangle, which is inset by the radius.
                // Away from the corners the distance to it is purely horizontal or vertical, so
                // one formula covers straight edges and round corners.
                const float cx = std::clamp(x + 0.5f, r, cw - r), cy = std::clamp(y + 0.5f, r, ch - r);
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                // Coverage fades over one pixel around the radius. With r = 28, pixel (0, 0) is
                // 38.9 away and gets 0, pixel (8, 8) is 27.58 away and gets 0.92 * 255 = 235, and
                // pixel (0, 136) is 27.5 away and gets 255.
                const Uint8 a = static_cast<Uint8>(std::clamp(r - d + 0.5f, 0.0f, 1.0f) * 255);
                // The pitch is in bytes, hence the division to index 32-bit pixels. The colour
                // stays white even where alpha is 0, so just the alpha shapes the card.
                static_cast<Uint32*>(shape->pixels)[y * (shape->pitch / 4) + x] = (Uint32(a) << 24) | 0xFFFFFF;
            }
        _card = SDL_CreateTextureFromSurface(_sdl, shape);
        SDL_SetTextureBlendMode(_card, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(shape);
    }
    ~Floor() {
        // Textures belong to the renderer and the renderer draws into the surface, so they are
        // released in that order.
        for (auto* t : _pictures) SDL_DestroyTexture(t);
        for (auto* t : _titles) SDL_DestroyTexture(t);
        SDL_DestroyTexture(_card);
        SDL_DestroyRenderer(_sdl);
        SDL_FreeSurface(_surface);
    }

    std::vector<double> Run(int frames, int firstFrame) {
        std::vector<double> ms;
        // The distance the content can travel, in layout units: 14726 - 1080 = 13646, or about
        // 22.7 a frame.
        const float range = ContentHeight() - 1080;
        for (int f = 0; f < frames; ++f) {
            const auto start = Clock::now();
            const float offset = (1 - PositionAt(firstFrame + f)) * range;
            SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 255);
            SDL_RenderClear(_sdl);
            SDL_SetRenderDrawColor(_sdl, 0xBD, 0xE8, 0xFF, 255);
            SDL_RenderFillRect(_sdl, nullptr);
            for (int i = 0; i < CARDS; ++i) {
                const int row = i / COLUMNS, col = i % COLUMNS;
                const float y = PAD_TOP + row * (CELL_H + GAP) - offset;
                // Skips rows wholly above or below the view, in layout units. Halfway down, at
                // offset 6823, row 22 ends at -59 and is skipped, and rows 23 to 26 are drawn: 24
                // cards.
                if (y + CELL_H < 0 || y > 1080) continue;
                const float x = PAD_LEFT + col * (CELL_W + GAP);
                SDL_Rect card = Snap(x, y, CELL_W, CELL_H);
                SDL_RenderCopy(_sdl, _card, nullptr, &card);
                SDL_Rect pic = Snap(x + (CELL_W - PICTURE_W) / 2, y + PICTURE_TOP, PICTURE_W, PICTURE_H);
                SDL_RenderCopy(_sdl, _pictures[i], nullptr, &pic);
                const float tx = x + (CELL_W - TITLE_W) / 2, ty = y + CELL_H - TITLE_BOTTOM - TITLE_H;
                const auto [w, h] = _titleSizes[i];
                // Centres the title in its box after scaling, since w and h are already pixels
                // while tx and ty are layout units.
                SDL_Rect title{static_cast<int>(std::lround(tx * _scale + (TITLE_W * _scale - w) / 2)),
                               static_cast<int>(std::lround(ty * _scale + (TITLE_H * _scale - h) / 2)), w, h};
                SDL_RenderCopy(_sdl, _titles[i], nullptr, &title);
            }
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        return ms;
    }

private:
    // Rounds both edges rather than the size, so shapes that share an edge meet exactly. The size
    // can then vary by a pixel with position: at scale 2/3 a 232-unit picture at x = 149 spans 99
    // to 254, at x = 427 it spans 285 to 439.
    SDL_Rect Snap(float x, float y, float w, float h) const {
        const int x0 = static_cast<int>(std::lround(x * _scale)), y0 = static_cast<int>(std::lround(y * _scale));
        const int x1 = static_cast<int>(std::lround((x + w) * _scale)), y1 = static_cast<int>(std::lround((y + h) * _scale));
        return {x0, y0, x1 - x0, y1 - y0};
    }
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdl = nullptr;
    float _scale = 1;
    bool _prescaled = false;
    std::vector<SDL_Texture*> _pictures, _titles;
    std::vector<std::pair<int, int>> _titleSizes;
    SDL_Texture* _card = nullptr;
};

struct Size {
    int Width, Height;
};

struct Figures {
    Stats App, Bare, Prescaled;
};

Figures Measure(const std::vector<std::shared_ptr<engine::Texture>>& pictures, Size size) {
    engine::Runtime::SetDriver(engine::CreateDisplay(true, size.Width, size.Height));
    engine::SceneManager::LoadImmediately("cards");
    Floor floor(pictures, false, size.Width, size.Height);
    Floor best(pictures, true, size.Width, size.Height);

    // One trip down and up for each to warm caches, then alternating measured trips.
    const int trip = 2 * FRAMES_ONE_WAY;
    // Every trip starts at frame 0, so the three contestants draw the same positions. Frame 1199
    // ends one step short of the top, so the next trip goes on without a jump.
    RunApp(trip, 0);
    floor.Run(trip, 0);
    best.Run(trip, 0);
    std::vector<double> app, bare, prescaled;
    // Taking turns spreads a slow drift of the machine's speed over all three; two rounds of 1200
    // frames give 2400 samples each.
    for (int round = 0; round < 2; ++round) {
        auto a = RunApp(trip, 0);
        app.insert(app.end(), a.begin(), a.end());
        auto b = floor.Run(trip, 0);
        bare.insert(bare.end(), b.begin(), b.end());
        auto c = best.Run(trip, 0);
        prescaled.insert(prescaled.end(), c.begin(), c.end());
    }
    const Figures f{Summarize(app), Summarize(bare), Summarize(prescaled)};
    // The cast holds because the driver was set from CreateDisplay at the top of this function.
    auto* display = static_cast<engine::Display*>(engine::Runtime::Driver());
    std::size_t pixelBytes = 0;
    for (auto& p : pictures) pixelBytes += p->Pixels().size();
    std::printf("cards: %d cards, %dx%d headless, %zu frames each\n", CARDS, size.Width, size.Height, app.size());
    std::printf("  app   frame: median %.3f ms, p99 %.3f ms\n", f.App.median, f.App.p99);
    std::printf("  floor frame: median %.3f ms, p99 %.3f ms\n", f.Bare.median, f.Bare.p99);
    std::printf("  floor with pictures scaled beforehand: median %.3f ms, p99 %.3f ms\n", f.Prescaled.median,
                f.Prescaled.p99);
    std::printf("  app over the pre-scaled floor: median %.3f, p99 %.3f\n", f.App.median / f.Prescaled.median,
                f.App.p99 / f.Prescaled.p99);
    std::printf("  pictures: %.1f MiB of readable pixels; renderer copies: %.1f MiB full size (budget %.0f MiB), "
                "%.1f MiB at the size shown\n",
                pixelBytes / 1048576.0, display->GetRenderer()->TextureCopyBytes() / 1048576.0,
                display->GetRenderer()->TextureCopyBudget / 1048576.0, display->GetRenderer()->ScaledCopyBytes() / 1048576.0);
    return f;
}

int Usage() {
    std::fprintf(stderr, "usage: bench-cards [--size WxH]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Size> sizes{{1280, 720}, {1920, 1080}, {3840, 2160}};
    Size reference{1920, 1080};
    for (int i = 1; i < argc; ++i) {
        Size asked{};
        // The value is read only when there is a next argument, and ++i steps over it. A missing,
        // malformed or out-of-range size falls through to the usage message.
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
            std::sscanf(argv[++i], "%dx%d", &asked.Width, &asked.Height) == 2 && asked.Width >= 320 && asked.Height >= 180 &&
            asked.Width <= 7680 && asked.Height <= 4320) {
            sizes = {asked};
            // The ratio is taken at the reference size, so it has to follow the one size that will
            // be run; otherwise the ratio would stay 0.
            reference = asked;
        } else {
            return Usage();
        }
    }
    engine::Time::SetTargetFrameRate(0);
    auto pictures = MakePictures();
    // Captures the pictures by reference, so they must outlive every load of the scene. All sizes
    // share this one set.
    engine::SceneManager::Register("cards", [&](engine::Scene&) { BuildCards(pictures); });
    double ratio = 0;
    for (const Size& size : sizes) {
        const Figures f = Measure(pictures, size);
        if (size.Width == reference.Width && size.Height == reference.Height) ratio = f.App.p99 / f.Prescaled.p99;
    }
    std::printf("cards ratio %.3f\n", ratio);
    engine::Runtime::Reset();
    engine::Runtime::SetDriver(nullptr);
    return 0;
}
