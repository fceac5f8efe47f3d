#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Drives the app from a script, one command a line, for end-to-end tests and for driving the
// app without a hand on the mouse:
//   wait-scene NAME [SECONDS]    wait-log TEXT [SECONDS]    wait-active PATH [SECONDS]
//   click PATH    set-slider PATH VALUE    type PATH TEXT    wait SECONDS
//   print-text PATH    print-active PATH    screenshot FILE    gallery-file FILE
//   camera-file FILE    quit
// Arguments are separated by spaces; one holding spaces is written in double quotes. Blank
// lines and lines starting with "#" are skipped. Waits count real time, 10 s by default. The
// run ends 0 at the end of the script, 1 with a message naming the line when a wait times out
// or a path is not found.
class Script {
public:
    // `source` is a file, or "-" for standard input read as it comes. Relative screenshot
    // files go to `screenshotDir` when it is given.
    static bool Start(const std::string& source, const std::filesystem::path& screenshotDir, std::string& error);
    // Splits a line into its arguments; false when a quote is left open.
    static bool Split(const std::string& line, std::vector<std::string>& out);
};

}  // namespace engine
