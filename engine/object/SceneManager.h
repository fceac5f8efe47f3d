#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Progress of a scene that loads in the background; the new scene replaces the old one when
// Progress reaches 1 and IsDone turns true.
struct SceneLoadOperation {
    float Progress = 0;
    bool IsDone = false;
    std::string SceneName;
};

struct SceneDefinition {
    // Builds the scene's objects and sets their references.
    std::function<void(Scene&)> Build;
    // Optional work that may run on worker threads before the build (decoding the scene's
    // pictures, say); an asynchronous load reports its progress over these jobs.
    std::function<std::vector<std::function<void()>>()> Preload;
};

class SceneManager {
public:
    static void Register(const std::string& name, SceneDefinition definition);
    static void Register(const std::string& name, std::function<void(Scene&)> build);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();

    // Switches to the scene at the end of the current frame.
    static void Load(const std::string& name);
    // Prepares the scene over the next frames and switches when ready.
    static std::shared_ptr<SceneLoadOperation> LoadAsync(const std::string& name);
    // Switches right now; for start-up and tests, never from inside a frame.
    static void LoadImmediately(const std::string& name);

    static const std::string& ActiveName();
    // How many scenes have been opened so far; changes with every switch.
    static std::uint64_t Opened();
    // A switch is asked for or a scene loads in the background: frames must keep coming.
    static bool Busy();

    // Called by the frame loop: advances background loads, then applies a requested switch.
    static void ApplyPending();
    static void Reset();
};

}  // namespace engine
