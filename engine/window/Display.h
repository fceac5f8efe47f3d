#pragma once
#include <memory>
#include <string>

#include "engine/gfx/Damage.h"
#include "engine/object/Math.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Wake.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class Renderer;

// The screen: a resizable window, or with `headless` an offscreen target of the given size
// that needs no display server. Both draw with the same software renderer into a surface of
// the window's pixel size (sharp on high-density screens), so they give the same pixels; the
// window only shows the surface. Each frame lays out the world's cameras and the UI's canvases
// and records their draws; only what changed since the last frame is drawn again and shown,
// and a frame that changed nothing draws nothing. Input becomes touches for the event system.
class Display : public FrameDriver {
public:
    Display(bool headless, int width, int height);
    ~Display() override;

    void PollInput(bool& quit) override;
    void Draw() override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;

    bool Ok() const { return _frame != nullptr; }
    const std::string& Error() const { return _error; }
    bool Headless() const { return _headless; }
    // Size of the drawn frame in pixels.
    int Width() const;
    int Height() const;
    Renderer* GetRenderer() const { return _renderer.get(); }
    SDL_Surface* Frame() const { return _frame; }
    // Frames in which something was drawn.
    std::uint64_t FramesDrawn() const { return _drawn; }
    // What the last frame drew again: nothing, some regions, or the whole screen.
    const DamagePlan& LastPlan() const { return _plan; }
    // Every draw of the last frame as recorded, for replaying it elsewhere (a benchmark's bare
    // loop); its pictures live as long as what showed them.
    const DrawList& LastDrawList() const { return _lastList; }
    // Draws the next frame whole (and with `always` every frame), for checking that drawing only
    // what changed gives the same pixels.
    void RedrawAll(bool always = false) {
        _damage.Invalidate();
        _alwaysFull = always;
    }
    // Prints "first-frame NANOSECONDS" on standard error once the first frame is drawn, the time
    // on the monotonic clock, so that a start-up benchmark can time the run from outside.
    void ReportFirstFrame() { _reportFirstFrame = true; }

    // The display the runtime draws with, if it is one of these.
    static Display* Current();

private:
    void Resize(int width, int height);
    Vec2 MouseToPixels(int x, int y) const;
    // Hands a pointer, text or key event to the UI's event system.
    void RouteInput(const SDL_Event& e);
    void Present(bool all);

    bool _headless;
    SDL_Window* _window = nullptr;
    SDL_Surface* _frame = nullptr;
    std::unique_ptr<Renderer> _renderer;
    std::string _error;
    std::uint64_t _drawn = 0;
    bool _videoInit = false;
    DamageTracker _damage;
    DamagePlan _plan;
    DrawList _lastList;
    bool _alwaysFull = false;
    bool _reportFirstFrame = false;
    bool _presentAll = true;  // the window lost what it showed (new, resized, uncovered)
    std::unique_ptr<LoopWaiter> _waiter;
};

// The frame driver for the app: a window, or an offscreen target with `headless`. Falls back to
// the offscreen target when no window can be opened, and logs why.
std::unique_ptr<FrameDriver> CreateDisplay(bool headless, int width = 1280, int height = 720);

}  // namespace engine
