#include "engine/automation/Script.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectSystem.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Touchable.h"
#include "engine/platform/Photos.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Wake.h"
#include "engine/time/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

constexpr double DEFAULT_WAIT = 10.0;
using Clock = std::chrono::steady_clock;

struct Line {
    int number;
    std::string text;
};

struct State {
    std::mutex mutex;
    std::deque<Line> lines;
    bool endOfInput = false;
    std::filesystem::path screenshotDir;
    std::optional<Clock::time_point> waitStarted;
    std::optional<std::uint64_t> shotFrame;
    // The scene the script last saw, and the drawn frame count when it appeared. The scene
    // open when the script starts counts as seen.
    std::optional<std::uint64_t> sceneSeen;
    std::uint64_t drawnWhenSeen = 0;
    // The second press of a double click: where, when, and the frames drawn before the first.
    struct SecondPress {
        Vec2 At;
        Clock::time_point Due;
        std::uint64_t DrawnBefore;
    };
    std::optional<SecondPress> secondPress;
};

State& S() {
    static State state;
    return state;
}

void Fail(const Line& line, const std::string& message) {
    const std::string text = "script line " + std::to_string(line.number) + " (" + line.text + "): " + message;
    Log::Error(text);
    std::fprintf(stderr, "%s\n", text.c_str());
    Runtime::Quit(1);
}

// The longest a wait may last; a longer one (1e300, inf) is cut to it rather than waiting for ever.
constexpr double MAX_WAIT = 3600.0;

bool ParseSeconds(const std::string& text, double& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec == std::errc::result_out_of_range && ptr == text.data() + text.size() && text.find('-') == std::string::npos) {
        out = MAX_WAIT;
        return true;
    }
    if (ec != std::errc() || ptr != text.data() + text.size() || !(out >= 0)) return false;
    out = std::min(out, MAX_WAIT);
    return true;
}

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

GameObject* ActiveAt(const std::string& path) {
    GameObject* object = ObjectSystem::FindByPath(path);
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

using Args = std::vector<std::string>;
enum class Outcome { Done, Waiting, Failed };

// What a wait does when its time is up: a wait for something fails, a plain wait is over.
enum class AtTimeout { Fail, Done };

// One step of a wait: Waiting until `met` holds or the limit is up. The clock starts when the
// command first runs and stops when it ends, so each wait counts from its own start.
template <class Condition>
Outcome WaitUntil(const Line& line, const std::string& secondsArg, Condition met, AtTimeout atTimeout) {
    double limit = DEFAULT_WAIT;
    if (!secondsArg.empty() && !ParseSeconds(secondsArg, limit)) {
        Fail(line, "not a number of seconds: " + secondsArg);
        return Outcome::Failed;
    }
    auto& s = S();
    if (!s.waitStarted) s.waitStarted = Clock::now();
    const double waited = std::chrono::duration<double>(Clock::now() - *s.waitStarted).count();
    if (met() || (atTimeout == AtTimeout::Done && waited >= limit)) {
        s.waitStarted.reset();
        return Outcome::Done;
    }
    if (waited >= limit) {
        s.waitStarted.reset();
        Fail(line, "timed out after " + secondsArg + (secondsArg.empty() ? "10" : "") + " s");
        return Outcome::Failed;
    }
    // A condition is looked at once a frame, as a user watching the screen would; a plain wait
    // lets the app sleep until its time is up.
    if (atTimeout == AtTimeout::Done)
        Runtime::RequestFrameAt(Time::RealTime() + (limit - waited));
    else
        Runtime::RequestFrame();
    return Outcome::Waiting;
}

// The SECONDS of a wait-something command, empty when it is left out.
const std::string& SecondsArg(const Args& args) {
    static const std::string none;
    return args.size() > 2 ? args[2] : none;
}

Outcome WaitScene(const Line& line, const Args& args) {
    return WaitUntil(line, SecondsArg(args), [&] { return SceneManager::ActiveName() == args[1]; }, AtTimeout::Fail);
}

Outcome WaitLog(const Line& line, const Args& args) {
    return WaitUntil(line, SecondsArg(args), [&] { return Log::Contains(args[1]); }, AtTimeout::Fail);
}

Outcome WaitActive(const Line& line, const Args& args) {
    return WaitUntil(line, SecondsArg(args), [&] { return ActiveAt(args[1]) != nullptr; }, AtTimeout::Fail);
}

Outcome Wait(const Line& line, const Args& args) {
    return WaitUntil(line, args[1], [] { return false; }, AtTimeout::Done);
}

Outcome Speed(const Line& line, const Args& args) {
    double rate = 0;
    if (!ParseSeconds(args[1], rate) || rate <= 0 || rate > 100) {
        Fail(line, "not a speed: " + args[1]);
        return Outcome::Failed;
    }
    Runtime::SetClockRate(rate);
    return Outcome::Done;
}

void MousePress(Vec2 at) {
    EventSystem::PointerDown(EventSystem::MOUSE, at);
    EventSystem::PointerUp(EventSystem::MOUSE, at);
}

Outcome Click(const Line& line, const Args& args) {
    GameObject* object = ActiveAt(args[1]);
    if (!object) {
        Fail(line, "no active object at " + args[1]);
        return Outcome::Failed;
    }
    // A world object that listens (an animal) hears the touch itself, whatever its children hold
    // (its own panel of buttons).
    for (auto& c : object->Components())
        if (auto* touchable = dynamic_cast<Touchable*>(c.get()); touchable && c->IsActiveAndEnabled()) {
            touchable->OnTouch();
            return Outcome::Done;
        }
    if (auto* button = object->GetComponentInChildren<Button>()) {
        if (!button->Press()) Log::Info("script: {} ignored the press", args[1]);
        return Outcome::Done;
    }
    // Another control (a text field, a switch) takes a tap at its middle, as from a finger.
    if (auto* control = object->GetComponentInChildren<Selectable>())
        if (auto* rect = control->gameObject().GetComponent<RectTransform>(); rect && rect->LaidOut()) {
            const Vec2 at = rect->ScreenRect().Center();
            // As a finger would, once what lies there has been up long enough to be seen.
            if (const Outcome up = WaitUntil(line, "", [at] { return EventSystem::SettledAt(at); }, AtTimeout::Fail);
                up != Outcome::Done)
                return up;
            MousePress(at);
            return Outcome::Done;
        }
    Fail(line, "nothing to press at " + args[1]);
    return Outcome::Failed;
}

// Two presses at the middle of PATH as a mouse gives them, through the event system like the
// window's input: the first once what lies there has been up long enough to be seen, the
// second SECONDS later at the same point of the screen, on whatever the screen shows there by
// then, which the frames between have drawn.
Outcome DoubleClick(const Line& line, const Args& args) {
    auto& s = S();
    if (!s.secondPress) {
        double gap = 0.1;
        if (args.size() > 2 && !ParseSeconds(args[2], gap)) {
            Fail(line, "not a number of seconds: " + args[2]);
            return Outcome::Failed;
        }
        // Its middle, once it has been on the screen long enough to be seen.
        Vec2 at;
        const auto shown = [&] {
            GameObject* object = ActiveAt(args[1]);
            auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
            if (!rect || !rect->LaidOut()) return false;
            at = rect->ScreenRect().Center();
            return EventSystem::SettledAt(at);
        };
        if (const Outcome up = WaitUntil(line, "", shown, AtTimeout::Fail); up != Outcome::Done) return up;
        const auto after = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(gap));
        s.secondPress = State::SecondPress{at, Clock::now() + after, Runtime::DrawnFrames()};
        MousePress(at);
    }
    const double left = std::chrono::duration<double>(s.secondPress->Due - Clock::now()).count();
    if (left > 0) {
        Runtime::RequestFrameAt(Time::RealTime() + left);
        return Outcome::Waiting;
    }
    if (Runtime::DrawnFrames() == s.secondPress->DrawnBefore) {
        Runtime::RequestFrame();
        return Outcome::Waiting;
    }
    MousePress(s.secondPress->At);
    s.secondPress.reset();
    return Outcome::Done;
}

Outcome SetSlider(const Line& line, const Args& args) {
    GameObject* object = ActiveAt(args[1]);
    Slider* slider = object ? object->GetComponentInChildren<Slider>() : nullptr;
    double value = 0;
    auto [ptr, ec] = std::from_chars(args[2].data(), args[2].data() + args[2].size(), value);
    if (ec != std::errc() || ptr != args[2].data() + args[2].size()) {
        Fail(line, "not a number: " + args[2]);
        return Outcome::Failed;
    }
    if (!slider) {
        Fail(line, "no active slider at " + args[1]);
        return Outcome::Failed;
    }
    if (!slider->Interactable) return Outcome::Done;
    // The same events a drag raises: press, change, release.
    slider->OnPointerDown.Invoke();
    slider->SetValue(static_cast<float>(value));
    slider->OnPointerUp.Invoke();
    return Outcome::Done;
}

Outcome Type(const Line& line, const Args& args) {
    GameObject* object = ActiveAt(args[1]);
    InputField* field = object ? object->GetComponentInChildren<InputField>() : nullptr;
    if (!field) {
        Fail(line, "no active text input at " + args[1]);
        return Outcome::Failed;
    }
    if (!field->Interactable) return Outcome::Done;
    field->SetText(args[2]);
    field->OnEndEdit.Invoke(field->GetText());
    return Outcome::Done;
}

Outcome PrintText(const Line& line, const Args& args) {
    GameObject* object = ObjectSystem::FindByPath(args[1]);
    Text* text = object ? object->GetComponentInChildren<Text>(true) : nullptr;
    if (!text) {
        Fail(line, "no text at " + args[1]);
        return Outcome::Failed;
    }
    // One line, whatever the label wraps or breaks.
    std::string value = text->GetText();
    std::replace(value.begin(), value.end(), '\n', ' ');
    Print(value);
    return Outcome::Done;
}

// The volume of the sound source at PATH (or the first below it), two decimals.
Outcome PrintVolume(const Line& line, const Args& args) {
    GameObject* object = ObjectSystem::FindByPath(args[1]);
    AudioSource* source = object ? object->GetComponentInChildren<AudioSource>(true) : nullptr;
    if (!source) {
        Fail(line, "no sound source at " + args[1]);
        return Outcome::Failed;
    }
    char value[32];
    std::snprintf(value, sizeof value, "%.2f", source->Volume);
    Print(value);
    return Outcome::Done;
}

Outcome PrintActive(const Line&, const Args& args) {
    Print(ActiveAt(args[1]) ? "yes" : "no");
    return Outcome::Done;
}

// One line per active object below `object`, its full path, to find what a script can name.
void PrintTree(const GameObject& object, int depth) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    Print(object.Path());
    if (depth == 0) return;
    for (auto& child : object.Children()) PrintTree(*child, depth - 1);
}

Outcome PrintTreeCommand(const Line& line, const Args& args) {
    GameObject* object = ActiveAt(args[1]);
    if (!object) {
        Fail(line, "no active object at " + args[1]);
        return Outcome::Failed;
    }
    int depth = 100;
    if (args.size() > 2) {
        auto [ptr, ec] = std::from_chars(args[2].data(), args[2].data() + args[2].size(), depth);
        if (ec != std::errc() || ptr != args[2].data() + args[2].size() || depth < 0) {
            Fail(line, "not a depth: " + args[2]);
            return Outcome::Failed;
        }
    }
    PrintTree(*object, depth);
    return Outcome::Done;
}

Outcome Screenshot(const Line& line, const Args& args) {
    FrameDriver* driver = Runtime::Driver();
    if (!driver) {
        Fail(line, "nothing is drawn in this run");
        return Outcome::Failed;
    }
    // The picture is the frame drawn after what the commands before it did.
    auto& s = S();
    if (!s.shotFrame) {
        s.shotFrame = Runtime::DrawnFrames();
        return Outcome::Waiting;
    }
    if (Runtime::DrawnFrames() <= *s.shotFrame) return Outcome::Waiting;
    s.shotFrame.reset();
    std::filesystem::path file = args[1];
    if (file.is_relative() && !s.screenshotDir.empty()) file = s.screenshotDir / file;
    std::string error;
    if (!driver->SaveScreenshot(file.string(), error)) {
        Fail(line, "screenshot failed: " + error);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

// The file the gallery or camera hands over from now on, since a scripted run has no one to
// click a chooser or face a camera. Checked here, so that a wrong name fails on its own line
// rather than as a form that shows no photo later.
bool PhotoFile(const Line& line, const std::string& name, std::string& path) {
    std::error_code error;
    const auto file = std::filesystem::absolute(name, error);
    if (error || !std::filesystem::is_regular_file(file, error)) {
        Fail(line, "no such file: " + name);
        return false;
    }
    path = file.string();
    return true;
}

Outcome GalleryFile(const Line& line, const Args& args) {
    std::string path;
    if (!PhotoFile(line, args[1], path)) return Outcome::Failed;
    GalleryPicker::SetService(std::make_unique<FixedFileGallery>(path));
    Log::Info("script: the gallery hands over {}", path);
    return Outcome::Done;
}

Outcome CameraFile(const Line& line, const Args& args) {
    std::string path;
    if (!PhotoFile(line, args[1], path)) return Outcome::Failed;
    CameraCapture::SetService(std::make_unique<FixedFileCamera>(path));
    Log::Info("script: the camera hands over {}", path);
    return Outcome::Done;
}

// Failed rather than Done: nothing after a quit runs.
Outcome Quit(const Line&, const Args&) {
    Runtime::Quit(0);
    return Outcome::Failed;
}

// A command takes MinArgs to MaxArgs arguments after its name; its handler runs only with a
// count in that range, so it may index its arguments freely. The README's table lists them.
struct Command {
    std::string_view Name;
    std::size_t MinArgs, MaxArgs;
    Outcome (*Run)(const Line&, const Args&);
};

constexpr Command COMMANDS[] = {
    {"wait-scene", 1, 2, WaitScene},      // NAME [SECONDS]
    {"wait-log", 1, 2, WaitLog},          // TEXT [SECONDS]
    {"wait-active", 1, 2, WaitActive},    // PATH [SECONDS]
    {"click", 1, 1, Click},               // PATH
    {"double-click", 1, 2, DoubleClick},  // PATH [SECONDS]
    {"set-slider", 2, 2, SetSlider},      // PATH VALUE
    {"type", 2, 2, Type},                 // PATH TEXT
    {"wait", 1, 1, Wait},                 // SECONDS
    {"speed", 1, 1, Speed},               // RATE
    {"print-text", 1, 1, PrintText},      // PATH
    {"print-active", 1, 1, PrintActive},  // PATH
    {"print-volume", 1, 1, PrintVolume},  // PATH
    {"print-tree", 1, 2, PrintTreeCommand},  // PATH [DEPTH]
    {"screenshot", 1, 1, Screenshot},     // FILE
    {"gallery-file", 1, 1, GalleryFile},  // FILE
    {"camera-file", 1, 1, CameraFile},    // FILE
    {"quit", 0, 0, Quit},
};

const Command* FindCommand(const std::string& name) {
    for (const Command& command : COMMANDS)
        if (command.Name == name) return &command;
    return nullptr;
}

// Runs one command; Waiting keeps it for the next frame.
Outcome Execute(const Line& line) {
    Args args;
    if (!Script::Split(line.text, args)) {
        Fail(line, "a quote is not closed");
        return Outcome::Failed;
    }
    if (args.empty() || args[0].starts_with("#")) return Outcome::Done;
    const std::string& name = args[0];
    const Command* command = FindCommand(name);
    if (!command) {
        Fail(line, "unknown command " + name);
        return Outcome::Failed;
    }
    const std::size_t given = args.size() - 1;
    if (given < command->MinArgs || given > command->MaxArgs) {
        const std::size_t min = command->MinArgs, max = command->MaxArgs;
        Fail(line, name + " takes " + (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                       " argument(s)");
        return Outcome::Failed;
    }
    return command->Run(line, args);
}

// A scene that a frame has just switched to has not started nor been drawn; a user cannot
// press anything on it yet, and neither does the script.
bool SceneShown() {
    auto& s = S();
    if (!s.sceneSeen) {
        s.sceneSeen = SceneManager::Opened();
        s.drawnWhenSeen = Runtime::DrawnFrames() - 1;
    }
    if (SceneManager::Opened() != *s.sceneSeen) {
        s.sceneSeen = SceneManager::Opened();
        s.drawnWhenSeen = Runtime::DrawnFrames();
    }
    if (Runtime::DrawnFrames() != s.drawnWhenSeen) return true;
    Runtime::RequestFrame();
    return false;
}

void Step() {
    auto& s = S();
    while (!Runtime::QuitRequested() && SceneShown()) {
        Line line;
        {
            std::lock_guard lock(s.mutex);
            if (s.lines.empty()) {
                if (s.endOfInput) Runtime::Quit(0);
                return;
            }
            line = s.lines.front();
        }
        const Outcome outcome = Execute(line);
        if (outcome == Outcome::Waiting) return;
        std::lock_guard lock(s.mutex);
        s.lines.pop_front();
        if (outcome == Outcome::Failed) return;
    }
}

}  // namespace

bool Script::Split(const std::string& line, std::vector<std::string>& out) {
    out.clear();
    std::string current;
    bool inQuotes = false, has = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                current += line[++i];
            } else if (c == '"') {
                inQuotes = false;
            } else {
                current += c;
            }
        } else if (c == '"') {
            inQuotes = true;
            has = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (has) out.push_back(current);
            current.clear();
            has = false;
        } else {
            current += c;
            has = true;
        }
    }
    if (has) out.push_back(current);
    return !inQuotes;
}

bool Script::Start(const std::string& source, const std::filesystem::path& screenshotDir, std::string& error) {
    auto& s = S();
    s.screenshotDir = screenshotDir;
    if (source == "-") {
        std::thread([] {
            std::string text;
            int number = 0;
            while (std::getline(std::cin, text)) {
                {
                    std::lock_guard lock(S().mutex);
                    S().lines.push_back({++number, text});
                }
                Wake::Loop();
            }
            std::lock_guard lock(S().mutex);
            S().endOfInput = true;
            Wake::Loop();
        }).detach();
    } else {
        std::ifstream in(source);
        if (!in) {
            error = "cannot read the script " + source;
            return false;
        }
        std::string text;
        int number = 0;
        while (std::getline(in, text)) s.lines.push_back({++number, text});
        s.endOfInput = true;
    }
    Runtime::AddHook(FramePhase::Input, [] { Step(); });
    return true;
}

}  // namespace engine
