#include "engine/testing/Harness.h"

#include <chrono>
#include <random>
#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/runtime/Wake.h"
#include "engine/object/ObjectSystem.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Links.h"
#include "engine/platform/Share.h"
#include "engine/platform/Storage.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

namespace {

// A run starts with nothing left of the last one: objects, tasks and hooks, and the services a
// test may have paused or replaced.
void ResetRun() {
    Runtime::Reset();
    Audio::ResetGroups();
    Links::SetService(nullptr);
    Clipboard::SetService(nullptr);
    ShareSheet::SetService(nullptr);
}

}  // namespace

Harness::Harness(double step) : _step(step) {
    ResetRun();
    std::random_device rd;
    _dataDir = std::filesystem::temp_directory_path() /
               ("zavikom-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    Storage::SetDataDir(_dataDir);
    Prefs::Open(Storage::PreferencesFile().string());
    Log::SetConsole(std::getenv("ZAVIKOM_TEST_LOG") != nullptr);
    Log::Clear();
}

Harness::~Harness() {
    ResetRun();
    Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
}

void Harness::Build(const std::string& name, std::function<void(Scene&)> build) {
    SceneManager::Register(name, std::move(build));
    Open(name);
}

void Harness::Open(const std::string& name) { SceneManager::LoadImmediately(name); }

namespace {

// A frame as a test sees it. Without a display nothing is drawn, yet what a frame would draw is
// laid out and recorded for touches as a drawn frame records it, so that a touch finds what it
// would find on a screen, and what has been on it for how long.
void Frame(double step) {
    Runtime::Frame(step);
    if (!Runtime::Driver()) Canvas::LayoutAll();
}

}  // namespace

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) Frame(_step);
}

void Harness::Advance(double seconds) {
    const int frames = static_cast<int>(seconds / _step + 0.5);
    Step(frames < 1 ? 1 : frames);
}

bool Harness::StepUntil(const std::function<bool()>& done, double realSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Frame(_step);
        if (!done()) Wake::Sleep(0.005);
    }
    return true;
}

GameObject* Harness::Find(const std::string& path) const { return ObjectSystem::FindByPath(path); }

bool Harness::Press(const std::string& path) const {
    GameObject* object = Find(path);
    if (!object) return false;
    Button* button = object->GetComponentInChildren<Button>();
    return button && button->Press();
}

bool Harness::Touch(const std::string& path) const {
    GameObject* object = Find(path);
    if (!object || !object->ActiveInHierarchy()) return false;
    // Where it is now, and what can be touched there, as the last drawing would have recorded.
    Canvas::LayoutAll();
    const Vec2 screen = Canvas::ScreenSize();
    Vec2 at;
    if (auto* rect = object->GetComponent<RectTransform>(); rect && rect->LaidOut()) {
        at = rect->ScreenRect().Center();
    } else {
        Camera* camera = Camera::Main();
        if (!camera) return false;
        Vec2 world = object->WorldPosition();
        if (auto* area = object->GetComponent<TouchArea>())
            world = world + Rotate(area->Offset * object->WorldScale(), object->WorldRotation());
        else if (auto* sr = object->GetComponent<SpriteRenderer>(); sr && sr->Sprite)
            world = world + Vec2{(0.5f - sr->Sprite->Pivot.x) * sr->WorldSize().x, (0.5f - sr->Sprite->Pivot.y) * sr->WorldSize().y};
        at = camera->WorldToScreen(world, screen.x, screen.y);
    }
    if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) return false;
    TouchAt(at);
    return true;
}

void Harness::TouchAt(Vec2 screen) const {
    Canvas::LayoutAll();
    EventSystem::PointerDown(EventSystem::MOUSE, screen);
    EventSystem::PointerUp(EventSystem::MOUSE, screen);
}

std::vector<std::string> Harness::LogLines() const {
    std::vector<std::string> out;
    for (auto& line : Log::Lines()) out.push_back(line.Text);
    return out;
}

bool Harness::Logged(const std::string& text) const { return Log::Contains(text); }

std::vector<std::string> Harness::Errors() const {
    std::vector<std::string> out;
    for (auto& line : Log::Lines())
        if (line.Level == LogLevel::Error) out.push_back(line.Text);
    return out;
}

}  // namespace engine::testing
