/*
 * Holds the start-up options as plain values that Parse fills in. An empty optional means the
 * option was not given, which differs from any value the user typed; the flags and the frame size
 * carry their defaults here.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    std::optional<std::string> Server;
    std::optional<std::string> DataDir;
    bool Headless = false;
    std::optional<std::string> Scene;
    std::optional<std::string> LogFile;
    std::optional<std::string> Script;
    std::optional<std::string> ScreenshotDir;
    std::optional<std::string> SettingsFile;
    std::optional<std::string> VideoDir;
    bool ReportFirstFrame = false;
    int Width = 1280;
    int Height = 720;
    bool Help = false;

    // Reads the arguments (without the program name); false with the reason in `error`.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static std::string Usage();
};
