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

// The program started with `args`, its standard input, output and error on pipes; the parent's
// ends come back in `pipes`. Returns the child's pid, or -1 when it cannot start.
struct AppPipes {
    int In = -1, Out = -1, Err = -1;
};
int SpawnApp(const std::vector<std::string>& args, AppPipes& pipes);
AppRun RunApp(const std::vector<std::string>& args, const std::string& stdinText = "", double timeoutSeconds = 60);
// A fresh empty folder under the system's temporary folder, removed by the caller.
std::filesystem::path FreshDir(const std::string& tag);
