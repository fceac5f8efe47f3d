#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Scene.h"

namespace engine::testing {

// Runs the engine inside a test: a fresh data folder with its own preference store, a fixed
// time step instead of the clock, scenes built in place, objects found by path and the log
// read back.
class Harness {
public:
    explicit Harness(double step = 1.0 / 80);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    const std::filesystem::path& DataDir() const { return _dataDir; }
    double StepSeconds() const { return _step; }

    // Registers a scene under `name` and opens it now.
    void Build(const std::string& name, std::function<void(Scene&)> build);
    void Open(const std::string& name);

    void Step(int frames = 1);
    // Steps frames until `seconds` of real (and unscaled game) time have passed.
    void Advance(double seconds);
    // Steps frames, waiting on the network between them, until `done` holds or `realSeconds`
    // of wall-clock time pass; true when it held.
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 10);

    GameObject* Find(const std::string& path) const;
    // Presses the button at `path` (or the first below it); false when there is none.
    bool Press(const std::string& path) const;
    // A finger down and up on the screen at the middle of the object at `path` (a UI object's
    // rectangle, or a world object as the main camera shows it), through the same routing as a
    // real touch: whatever lies on top there takes it. False when the object is not on screen.
    bool Touch(const std::string& path) const;
    // The same at a screen point.
    void TouchAt(Vec2 screen) const;

    std::vector<std::string> LogLines() const;
    bool Logged(const std::string& text) const;
    std::vector<std::string> Errors() const;

private:
    std::filesystem::path _dataDir;
    double _step;
};

}  // namespace engine::testing
