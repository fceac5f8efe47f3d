#pragma once
#include <cstdint>
#include <functional>
#include <limits>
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

// The scene's share of a frame, in the order the loop runs it: the starts and updates, the
// tasks whose waits are over, the deferred destroys, a requested scene switch. The object and
// task folders sit above the loop and register their stage here, so the loop runs them without
// knowing them.
enum class FrameStep { Updates, Tasks, Destroys, SceneSwitch };

class FrameStage {
public:
    virtual void Run() = 0;
    // Wants the next frame at the frame rate whatever the timers say (a scene switch under way).
    virtual bool Busy() const { return false; }
    // Real seconds until it wants a frame; 0 for the next one at the frame rate.
    virtual double SecondsToNextWake() const { return std::numeric_limits<double>::infinity(); }
    // Runtime::Reset: drop everything the run that ends left behind.
    virtual void Reset() {}

protected:
    // Never deleted through here: a stage is a static of its folder, and with nothing to tear
    // down it stays usable to the very end of the program.
    ~FrameStage() = default;
};

enum class FramePhase {
    Input,   // after input, before the network and the updates (the automation script)
    Tweens,  // after the tasks
    Draw,    // before the driver draws (layout)
};

// The frame loop: input, services (the network), starts and updates, tasks, tweens,
// destruction and scene switches (the stages), drawing, then the wait for the target frame rate (spent in
// Wake::Sleep, so that a finished request or job starts the next frame at once).
class Runtime {
public:
    static void SetDriver(std::unique_ptr<FrameDriver> driver);
    static FrameDriver* Driver();
    static void AddHook(FramePhase phase, std::function<void()> hook);
    static void AddService(FrameService* service);
    static void RemoveService(FrameService* service);
    // The stage that runs at `step`; one each, registered once when the program starts.
    static void SetStage(FrameStep step, FrameStage* stage);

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
