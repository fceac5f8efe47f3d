#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// What turns frames into pixels and input: a window, or an offscreen target when headless.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Reads input and window events; sets `quit` when the user closed the window.
    virtual void PollInput(bool& quit) = 0;
    virtual void Draw() = 0;
    // Writes the last drawn frame as a PNG; false with the reason in `error`.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
};

// A process-wide service that takes part in every frame (the HTTP client moves its transfers
// on); unlike a hook it stays across Reset, which it is told of.
class FrameService {
public:
    virtual ~FrameService() = default;
    // After input, before the updates; and again after the tasks, so that what they asked for
    // goes out before the drawing.
    virtual void BeforeUpdates() {}
    virtual void AfterTasks() {}
    // Runtime::Reset: drop what belongs to the run that ends.
    virtual void OnReset() {}
};

enum class FramePhase {
    Input,   // after input, before the network and the updates (the automation script)
    Tweens,  // after the tasks
    Draw,    // before the driver draws (layout)
};

// The frame loop: input, services (the network), starts and updates, tasks, tweens,
// destruction and scene switches, drawing, then the wait for the target frame rate (spent in
// Wake::Sleep, so that a finished request or job starts the next frame at once).
class Runtime {
public:
    static void SetDriver(std::unique_ptr<FrameDriver> driver);
    static FrameDriver* Driver();
    static void AddHook(FramePhase phase, std::function<void()> hook);
    static void AddService(FrameService* service);
    static void RemoveService(FrameService* service);

    // Runs one frame that took `realSeconds`; without `draw` the frame only runs the logic.
    static void Frame(double realSeconds, bool draw = true);

    // Something on screen moves (a tween, a video, a scroll gliding on, a hop in an Update): the
    // next frame comes at the frame rate. Without a request, a timer, a task that waits for the
    // next frame or input, Run sleeps and draws nothing.
    static void RequestFrame();
    // A frame by `realTime` (on Time::RealTime's clock), for something due then (a caret's blink).
    static void RequestFrameAt(double realTime);
    // Whether this frame asked for the next one at the frame rate, and in how many seconds the
    // next timer falls otherwise.
    static bool FrameRequested();
    static double SecondsToNextTimer();
    // How many frames have been drawn since the start (or the last Reset).
    static std::uint64_t DrawnFrames();
    // How many seconds of the app's clocks (game and real time, and with them the timing of
    // sounds without a device) each second of the wall clock makes in Run; 1 unless an automated
    // run plays faster.
    static void SetClockRate(double rate);
    static double ClockRate();
    // Runs frames until Quit; returns the exit code.
    static int Run();
    static void Quit(int exitCode = 0);
    static bool QuitRequested();

    // Drops every object, task, scene request and hook, and resets the services; between tests.
    static void Reset();
};

}  // namespace engine
