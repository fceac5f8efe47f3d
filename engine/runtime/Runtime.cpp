#include "engine/runtime/Runtime.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include <algorithm>

#include "engine/runtime/Wake.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<FrameDriver> driver;
    std::vector<std::function<void()>> hooks[3];
    std::vector<FrameService*> services;
    FrameStage* stages[4] = {};
    bool quit = false;
    int exitCode = 0;
    std::uint64_t drawn = 0;
    bool frameRequested = false;
    double requestedAt = 1e30;
    double clockRate = 1;
};

// Even with nothing to do the loop looks round now and then: a component may poll something in
// its Update that no event announces.
constexpr double IDLE_LOOK_SECONDS = 1.0;

State& S() {
    static State state;
    return state;
}

void RunHooks(FramePhase phase) {
    auto hooks = S().hooks[static_cast<int>(phase)];
    for (auto& hook : hooks) hook();
}

template <class F>
void ForServices(F call) {
    auto services = S().services;
    for (auto* service : services) call(*service);
}

void RunStage(FrameStep step) {
    if (FrameStage* stage = S().stages[static_cast<int>(step)]) stage->Run();
}

template <class F>
void ForStages(F call) {
    for (FrameStage* stage : S().stages)
        if (stage) call(*stage);
}

using Clock = std::chrono::steady_clock;

}  // namespace

void Runtime::SetDriver(std::unique_ptr<FrameDriver> driver) { S().driver = std::move(driver); }
FrameDriver* Runtime::Driver() { return S().driver.get(); }
void Runtime::AddHook(FramePhase phase, std::function<void()> hook) {
    S().hooks[static_cast<int>(phase)].push_back(std::move(hook));
}

void Runtime::AddService(FrameService* service) {
    if (std::find(S().services.begin(), S().services.end(), service) == S().services.end()) S().services.push_back(service);
}
void Runtime::RemoveService(FrameService* service) { std::erase(S().services, service); }
void Runtime::SetStage(FrameStep step, FrameStage* stage) { S().stages[static_cast<int>(step)] = stage; }

void Runtime::RequestFrame() { S().frameRequested = true; }
void Runtime::RequestFrameAt(double realTime) { S().requestedAt = std::min(S().requestedAt, realTime); }
bool Runtime::FrameRequested() {
    bool wanted = S().frameRequested;
    ForStages([&](const FrameStage& stage) { wanted = wanted || stage.SecondsToNextWake() <= 0 || stage.Busy(); });
    return wanted;
}
double Runtime::SecondsToNextTimer() {
    double soonest = std::min(IDLE_LOOK_SECONDS, S().requestedAt - Time::RealTime());
    ForStages([&](const FrameStage& stage) { soonest = std::min(soonest, stage.SecondsToNextWake()); });
    return std::max(0.0, soonest);
}

void Runtime::Frame(double realSeconds, bool draw) {
    S().frameRequested = false;
    if (S().requestedAt <= Time::RealTime() + realSeconds) S().requestedAt = 1e30;
    Time::Advance(realSeconds);
    if (S().driver) {
        bool quit = false;
        S().driver->PollInput(quit);
        if (quit) Quit(0);
    }
    RunHooks(FramePhase::Input);
    ForServices([](FrameService& s) { s.BeforeUpdates(); });
    RunStage(FrameStep::Updates);
    RunStage(FrameStep::Tasks);
    // Requests the tasks just made go out now, not after the drawing.
    ForServices([](FrameService& s) { s.AfterTasks(); });
    RunHooks(FramePhase::Tweens);
    RunStage(FrameStep::Destroys);
    RunStage(FrameStep::SceneSwitch);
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
        Frame(std::chrono::duration<double>(start - last).count() * S().clockRate, draw);
        last = start;
        if (draw) lastDraw = start;
        if (S().quit) break;
        if (fps <= 0) {
            Wake::Sleep(0);
            continue;
        }
        // The next frame comes at the frame rate while something moves (or this frame left its
        // drawing to the next); otherwise with the next timer, input, or finished work.
        double wait = 1.0 / fps;
        if (draw && !FrameRequested()) wait = std::max(wait, SecondsToNextTimer() / S().clockRate);
        const auto frameEnd = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
        for (;;) {
            const double left = std::chrono::duration<double>(frameEnd - Clock::now()).count();
            if (left <= 0) break;
            // A request that finishes now should not wait out the frame: its task goes on in
            // the next frame, which starts at once.
            if (Wake::Sleep(left)) break;
        }
    }
    return S().exitCode;
}

void Runtime::SetClockRate(double rate) { S().clockRate = rate > 0 ? rate : 1; }
double Runtime::ClockRate() { return S().clockRate; }

void Runtime::Quit(int exitCode) {
    if (!S().quit) S().exitCode = exitCode;
    S().quit = true;
}

bool Runtime::QuitRequested() { return S().quit; }

void Runtime::Reset() {
    ForStages([](FrameStage& stage) { stage.Reset(); });
    ForServices([](FrameService& s) { s.OnReset(); });
    Time::Reset();
    for (auto& h : S().hooks) h.clear();
    S().quit = false;
    S().exitCode = 0;
    S().drawn = 0;
    S().frameRequested = false;
    S().requestedAt = 1e30;
    S().clockRate = 1;
}

}  // namespace engine
