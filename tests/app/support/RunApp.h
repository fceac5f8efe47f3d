#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Runs the real program with `args` and the script text on its standard input (or as a file),
// collecting what it prints; for end-to-end tests.
struct AppRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

std::filesystem::path AppBinary();
AppRun RunApp(const std::vector<std::string>& args, const std::string& stdinText = "", double timeoutSeconds = 60);
// A fresh empty folder under the system's temporary folder, removed by the caller.
std::filesystem::path FreshDir(const std::string& tag);
