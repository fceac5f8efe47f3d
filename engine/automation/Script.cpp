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
#include <thread>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectSystem.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Touchable.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Controls.h"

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

bool ParseSeconds(const std::string& text, double& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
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

enum class Outcome { Done, Waiting, Failed };

// Runs one command; Waiting keeps it for the next frame.
Outcome Execute(const Line& line) {
    std::vector<std::string> args;
    if (!Script::Split(line.text, args)) {
        Fail(line, "a quote is not closed");
        return Outcome::Failed;
    }
    if (args.empty() || args[0].starts_with("#")) return Outcome::Done;
    const std::string& cmd = args[0];
    auto need = [&](std::size_t min, std::size_t max) {
        if (args.size() - 1 < min || args.size() - 1 > max) {
            Fail(line, cmd + " takes " + (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                           " argument(s)");
            return false;
        }
        return true;
    };

    if (cmd == "wait-scene" || cmd == "wait-log" || cmd == "wait-active" || cmd == "wait") {
        const bool plain = cmd == "wait";
        if (!(plain ? need(1, 1) : need(1, 2))) return Outcome::Failed;
        double limit = DEFAULT_WAIT;
        const std::string& secondsArg = plain ? args[1] : (args.size() > 2 ? args[2] : "");
        if (!secondsArg.empty() && !ParseSeconds(secondsArg, limit)) {
            Fail(line, "not a number of seconds: " + secondsArg);
            return Outcome::Failed;
        }
        auto& s = S();
        if (!s.waitStarted) s.waitStarted = Clock::now();
        const double waited = std::chrono::duration<double>(Clock::now() - *s.waitStarted).count();
        bool met = false;
        if (cmd == "wait-scene")
            met = SceneManager::ActiveName() == args[1];
        else if (cmd == "wait-log")
            met = Log::Contains(args[1]);
        else if (cmd == "wait-active")
            met = ActiveAt(args[1]) != nullptr;
        else
            met = waited >= limit;
        if (met) {
            s.waitStarted.reset();
            return Outcome::Done;
        }
        if (waited >= limit) {
            s.waitStarted.reset();
            Fail(line, "timed out after " + secondsArg + (secondsArg.empty() ? "10" : "") + " s");
            return Outcome::Failed;
        }
        return Outcome::Waiting;
    }
    if (cmd == "click") {
        if (!need(1, 1)) return Outcome::Failed;
        GameObject* object = ActiveAt(args[1]);
        if (!object) {
            Fail(line, "no active object at " + args[1]);
            return Outcome::Failed;
        }
        if (auto* button = object->GetComponentInChildren<Button>()) {
            if (!button->Press()) Log::Info("script: {} ignored the press", args[1]);
            return Outcome::Done;
        }
        for (auto& c : object->Components())
            if (auto* touchable = dynamic_cast<Touchable*>(c.get()); touchable && c->IsActiveAndEnabled()) {
                touchable->OnTouch();
                return Outcome::Done;
            }
        Fail(line, "nothing to press at " + args[1]);
        return Outcome::Failed;
    }
    if (cmd == "set-slider") {
        if (!need(2, 2)) return Outcome::Failed;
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
    if (cmd == "type") {
        if (!need(2, 2)) return Outcome::Failed;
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
    if (cmd == "print-text") {
        if (!need(1, 1)) return Outcome::Failed;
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
    if (cmd == "print-active") {
        if (!need(1, 1)) return Outcome::Failed;
        Print(ActiveAt(args[1]) ? "yes" : "no");
        return Outcome::Done;
    }
    if (cmd == "screenshot") {
        if (!need(1, 1)) return Outcome::Failed;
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
        if (file.is_relative() && !S().screenshotDir.empty()) file = S().screenshotDir / file;
        std::string error;
        if (!driver->SaveScreenshot(file.string(), error)) {
            Fail(line, "screenshot failed: " + error);
            return Outcome::Failed;
        }
        return Outcome::Done;
    }
    if (cmd == "quit") {
        if (!need(0, 0)) return Outcome::Failed;
        Runtime::Quit(0);
        return Outcome::Failed;
    }
    Fail(line, "unknown command " + cmd);
    return Outcome::Failed;
}

void Step() {
    auto& s = S();
    while (!Runtime::QuitRequested()) {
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
                std::lock_guard lock(S().mutex);
                S().lines.push_back({++number, text});
            }
            std::lock_guard lock(S().mutex);
            S().endOfInput = true;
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
