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

enum class FramePhase {
    Input,   // after input, before the network and the updates (the automation script)
    Tweens,  // after the tasks
    Draw,    // before the driver draws (layout)
};

// The frame loop: input, network, starts and updates, tasks, tweens, destruction and scene
// switches, drawing, then the wait for the target frame rate (spent watching the network, so
// that a finished request starts the next frame at once).
class Runtime {
public:
    static void SetDriver(std::unique_ptr<FrameDriver> driver);
    static FrameDriver* Driver();
    static void AddHook(FramePhase phase, std::function<void()> hook);

    // Runs one frame that took `realSeconds`; without `draw` the frame only runs the logic.
    static void Frame(double realSeconds, bool draw = true);
    // How many frames have been drawn since the start (or the last Reset).
    static std::uint64_t DrawnFrames();
    // Runs frames until Quit; returns the exit code.
    static int Run();
    static void Quit(int exitCode = 0);
    static bool QuitRequested();

    // Drops every object, task, scene request and hook, and puts the sound groups and the link
    // and clipboard services back as they start; between tests.
    static void Reset();
};

}  // namespace engine
