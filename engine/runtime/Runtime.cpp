#include "engine/runtime/Runtime.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/net/Http.h"
#include "engine/object/ObjectSystem.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Links.h"
#include "engine/task/Task.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<FrameDriver> driver;
    std::vector<std::function<void()>> hooks[3];
    bool quit = false;
    int exitCode = 0;
    std::uint64_t drawn = 0;
};

State& S() {
    static State state;
    return state;
}

void RunHooks(FramePhase phase) {
    auto hooks = S().hooks[static_cast<int>(phase)];
    for (auto& hook : hooks) hook();
}

using Clock = std::chrono::steady_clock;

}  // namespace

void Runtime::SetDriver(std::unique_ptr<FrameDriver> driver) { S().driver = std::move(driver); }
FrameDriver* Runtime::Driver() { return S().driver.get(); }
void Runtime::AddHook(FramePhase phase, std::function<void()> hook) {
    S().hooks[static_cast<int>(phase)].push_back(std::move(hook));
}

void Runtime::Frame(double realSeconds, bool draw) {
    Time::Advance(realSeconds);
    if (S().driver) {
        bool quit = false;
        S().driver->PollInput(quit);
        if (quit) Quit(0);
    }
    RunHooks(FramePhase::Input);
    Http::Progress();
    ObjectSystem::RunStartsAndUpdates();
    Tasks::Step();
    // Requests the tasks just made go out now, not after the drawing.
    Http::Progress();
    RunHooks(FramePhase::Tweens);
    ObjectSystem::DestroyMarked();
    SceneManager::ApplyPending();
    if (!draw) return;
    RunHooks(FramePhase::Draw);
    if (S().driver) S().driver->Draw();
    ++S().drawn;
}

std::uint64_t Runtime::DrawnFrames() { return S().drawn; }

int Runtime::Run() {
    auto last = Clock::now();
    auto lastDraw = Clock::time_point();
    while (!S().quit) {
        const auto start = Clock::now();
        const int fps = Time::TargetFrameRate();
        // A frame that starts early because work finished runs the app's logic at once, but
        // the screen is drawn no more often than the frame rate asks.
        const bool draw = fps <= 0 || std::chrono::duration<double>(start - lastDraw).count() >= 0.9 / fps;
        Frame(std::chrono::duration<double>(start - last).count(), draw);
        last = start;
        if (draw) lastDraw = start;
        if (S().quit) break;
        if (fps <= 0) {
            Http::Progress();
            continue;
        }
        const auto frameEnd = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        for (;;) {
            const double left = std::chrono::duration<double>(frameEnd - Clock::now()).count();
            if (left <= 0) break;
            // A request that finishes now should not wait out the frame: its task goes on in
            // the next frame, which starts at once.
            if (Http::Wait(left)) break;
        }
    }
    return S().exitCode;
}

void Runtime::Quit(int exitCode) {
    if (!S().quit) S().exitCode = exitCode;
    S().quit = true;
}

bool Runtime::QuitRequested() { return S().quit; }

void Runtime::Reset() {
    ObjectSystem::Reset();
    Tasks::Reset();
    SceneManager::Reset();
    Http::Shutdown();
    Time::Reset();
    // Services a test may have paused or replaced.
    Audio::ResetGroups();
    Links::SetService(nullptr);
    Clipboard::SetService(nullptr);
    for (auto& h : S().hooks) h.clear();
    S().quit = false;
    S().exitCode = 0;
    S().drawn = 0;
}

}  // namespace engine
