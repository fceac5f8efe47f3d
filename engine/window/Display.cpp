#include "engine/window/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

constexpr int MIN_WIDTH = 480, MIN_HEIGHT = 270;
constexpr Color SCREEN_CLEAR{0, 0, 0, 1};
Display* g_display = nullptr;

// The window's events as something the frame loop sleeps on: SDL wakes on input, and a wake-up
// event pushed from any thread ends the sleep early.
class WindowWaiter : public LoopWaiter {
public:
    WindowWaiter() : _wakeType(SDL_RegisterEvents(1)) {}
    bool Wait(double seconds) override {
        const int ms = static_cast<int>(std::ceil(seconds * 1000));
        if (ms <= 0) return Pending();
        return SDL_WaitEventTimeout(nullptr, ms) == 1;
    }
    void Interrupt() override {
        if (_wakeType == static_cast<Uint32>(-1)) return;
        SDL_Event e{};
        e.type = _wakeType;
        SDL_PushEvent(&e);
    }
    bool Pending() override {
        SDL_PumpEvents();
        return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
    }

private:
    Uint32 _wakeType;
};

}  // namespace

Display::Display(bool headless, int width, int height) : _headless(headless) {
    width = std::max(16, width);
    height = std::max(16, height);
    if (headless) {
        // No display server: SDL's dummy video keeps events and text input working.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Touches are handled as touches; they should not arrive a second time as mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        _error = std::string("SDL video does not start: ") + SDL_GetError();
        return;
    }
    _videoInit = true;
    if (!headless) {
        // The frame is drawn in software; the plain window surface shows it with one copy (shared
        // memory on X11), where SDL's OpenGL framebuffer would upload it and, on a machine whose
        // OpenGL is itself software (llvmpipe), burn every core on it. SDL_FRAMEBUFFER_ACCELERATION=1
        // in the environment asks for SDL's accelerated framebuffer instead.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _window = SDL_CreateWindow("Zavikom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
        if (!_window) {
            _error = std::string("no window: ") + SDL_GetError();
            return;
        }
        SDL_SetWindowMinimumSize(_window, MIN_WIDTH, MIN_HEIGHT);
        SDL_GetWindowSizeInPixels(_window, &width, &height);
    }
    // Text input starts when a text field is touched, not at start-up.
    SDL_StopTextInput();
    Resize(width, height);
    g_display = this;
    WindowPresence::SetShown(_window != nullptr);
    // Without a window there is nothing to wait on: SDL's dummy driver would poll for events a
    // thousand times a second.
    if (_window) {
        _waiter = std::make_unique<WindowWaiter>();
        Wake::SetWaiter(WaiterSlot::Window, _waiter.get());
    }
}

Display::~Display() {
    if (_waiter) Wake::SetWaiter(WaiterSlot::Window, nullptr);
    _waiter.reset();
    if (g_display == this) {
        g_display = nullptr;
        WindowPresence::SetShown(false);
    }
    _renderer.reset();
    if (_frame) SDL_FreeSurface(_frame);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Display* Display::Current() { return g_display; }

int Display::Width() const { return _frame ? _frame->w : 0; }
int Display::Height() const { return _frame ? _frame->h : 0; }

void Display::Resize(int width, int height) {
    if (_frame && _frame->w == width && _frame->h == height) return;
    _renderer.reset();
    if (_frame) SDL_FreeSurface(_frame);
    // In the format desktops give a window's surface (32 bits, no alpha): showing the frame is
    // then a plain copy of memory. Headless uses the same, so both draw the same pixels.
    _frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!_frame) {
        _error = std::string("no frame surface: ") + SDL_GetError();
        return;
    }
    // Presenting is a copy, not a blend of every pixel.
    SDL_SetSurfaceBlendMode(_frame, SDL_BLENDMODE_NONE);
    _renderer = std::make_unique<Renderer>(_frame);
    _damage.Invalidate();
    _presentAll = true;
    Canvas::SetScreenSize(width, height);
}

Vec2 Display::MouseToPixels(int x, int y) const {
    if (!_window || !_frame) return {float(x), float(y)};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    return {ww > 0 ? x * float(_frame->w) / ww : float(x), wh > 0 ? y * float(_frame->h) / wh : float(y)};
}

void Display::PollInput(bool& quit) {
    if (_window) {
        // Moving to a screen of another density changes the pixel size without a resize.
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(_window, &w, &h);
        if (w > 0 && h > 0) Resize(w, h);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && _window) {
                    int w = 0, h = 0;
                    SDL_GetWindowSizeInPixels(_window, &w, &h);
                    Resize(w, h);
                }
                // Shown again after being covered or hidden: the window needs the whole frame.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    _presentAll = true;
                break;
            default: RouteInput(e); break;
        }
    }
}

void Display::Draw() {
    if (!_renderer) return;
    _renderer->BeginRecording();
    _renderer->BeginFrame(SCREEN_CLEAR);
    World::Draw(*_renderer);
    Canvas::DrawAll(*_renderer);
    _renderer->EndFrame();
    DrawList list = _renderer->EndRecording();
    if (_alwaysFull) _damage.Invalidate();
    _plan = _damage.Plan(list, *_renderer, Width(), Height());
    if (!_plan.Nothing()) {
        for (RenderTexture* target : _plan.Targets)
            for (const auto& c : list)
                if (c.Target == target) _renderer->Execute(c);
        for (const RectF& region : _plan.Regions) {
            // What an opaque fill or picture over the whole region covers is never seen (the
            // backdrop and frame under a playing video): start from it.
            std::size_t first = 0;
            for (std::size_t i = list.size(); i-- > 0;) {
                if (_renderer->Covers(list[i], region)) {
                    first = i;
                    break;
                }
            }
            for (std::size_t i = first; i < list.size(); ++i)
                if (!list[i].Target && list[i].Bounds.Overlaps(region)) _renderer->Execute(list[i], &region);
        }
        _renderer->EndExecute();
        // A stand-in draw is redone with the next frame, once its proper copy exists.
        for (const RectF& r : _renderer->TakeProvisional()) {
            _damage.Damage(r);
            Runtime::RequestFrame();
        }
        if (++_drawn == 1 && _reportFirstFrame) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::fprintf(stderr, "first-frame %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        }
    }
    Present(_presentAll || _plan.Full);
    _lastList = std::move(list);
}

void Display::Present(bool all) {
    if (!_window) return;
    if (!all && _plan.Regions.empty()) return;
    SDL_Surface* screen = SDL_GetWindowSurface(_window);
    if (!screen) return;
    if (screen->w != _frame->w || screen->h != _frame->h) {
        SDL_BlitScaled(_frame, nullptr, screen, nullptr);
        SDL_UpdateWindowSurface(_window);
    } else if (all) {
        SDL_BlitSurface(_frame, nullptr, screen, nullptr);
        SDL_UpdateWindowSurface(_window);
    } else {
        std::vector<SDL_Rect> rects;
        for (const RectF& r : _plan.Regions) {
            SDL_Rect from{int(r.x), int(r.y), int(r.w), int(r.h)};
            SDL_Rect to = from;
            SDL_BlitSurface(_frame, &from, screen, &to);
            rects.push_back(from);
        }
        SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size()));
    }
    _presentAll = false;
}

bool Display::SaveScreenshot(const std::string& path, std::string& error) {
    if (!_frame) {
        error = "nothing has been drawn";
        return false;
    }
    // The frame is opaque; a PNG without alpha is smaller and reads the same everywhere.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(_frame, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) {
        error = SDL_GetError();
        return false;
    }
    const int rc = IMG_SavePNG(rgb, path.c_str());
    SDL_FreeSurface(rgb);
    if (rc != 0) {
        error = std::string("cannot write ") + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

std::unique_ptr<FrameDriver> CreateDisplay(bool headless, int width, int height) {
    auto display = std::make_unique<Display>(headless, width, height);
    if (!display->Ok() && !headless) {
        Log::Error("Display: {}; drawing offscreen instead", display->Error());
        display.reset();
        display = std::make_unique<Display>(true, width, height);
    }
    if (!display->Ok()) Log::Error("Display: {}", display->Error());
    return display;
}

}  // namespace engine
