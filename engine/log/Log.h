#pragma once
#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel Level;
    std::string Text;
};

// The app's log: info and error lines to standard error and, once opened, to a file. Every
// line is also kept in memory for the run, so tests and the automation script can read it.
class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Info(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Error(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    // Sends the log to `path` as well (appending); false when the file cannot be opened. The
    // file rotates: past MAX_FILE_BYTES "app.log" becomes "app.1.log" (that one "app.2.log", ...); only
    // MAX_OLD_FILES old ones are kept, so the log never grows without bound.
    static bool OpenFile(const std::string& path);
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t(4) << 20;
    static constexpr std::size_t MAX_OLD_FILES = 3;
    // A body received from outside as it goes into the log: whole when it is short, else its
    // first MAX_BODY_BYTES with its full length noted.
    static std::string Body(std::string_view body);
    static constexpr std::size_t MAX_BODY_BYTES = 4096;
    static void SetConsole(bool enabled);

    // Lines written since the start of the run (or the last Clear).
    static std::vector<LogLine> Lines();
    static std::size_t LineCount();
    // Whether a line written at index `from` or later contains `text`.
    static bool Contains(std::string_view text, std::size_t from = 0);
    static void Clear();

    // Called with every new line, from the thread that wrote it.
    static void SetListener(std::function<void(const LogLine&)> listener);
};

}  // namespace engine
