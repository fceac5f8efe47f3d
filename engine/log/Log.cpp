/*
 * Sends each line to the spdlog sinks, keeps a copy in a bounded in-memory list and then tells the
 * listener. Info and Error both end in Write, and one mutex guards the list, the sinks and the
 * listener, so the kept lines have the same order as the written ones. Lines are numbered over the
 * whole run: `first` grows as old lines leave, which keeps an index taken from LineCount usable in
 * Contains.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace engine {
namespace {

// Memory kept for the run's lines is bounded, so a long run cannot grow it without limit;
// the oldest lines go first.
constexpr std::size_t MAX_KEPT_BYTES = 32u << 20;

struct LogState {
    std::mutex mutex;
    std::vector<LogLine> lines;
    std::size_t first = 0;  // index of lines[0] in the run's numbering
    // Sum of the Text sizes in `lines`; it must change together with them, since trimming relies
    // on it.
    std::size_t bytes = 0;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> console;
    std::shared_ptr<spdlog::sinks::sink> file;
    bool consoleOn = true;
    std::function<void(const LogLine&)> listener;

    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        logger = std::make_shared<spdlog::logger>("zavikom", console);
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger->set_level(spdlog::level::info);
        // Flushes after every line, so the last ones are not left in a buffer if the program dies.
        logger->flush_on(spdlog::level::info);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::function<void(const LogLine&)> listener;
    {
        std::lock_guard lock(s.mutex);
        // The text goes in as an argument, not as the format, so braces in it are written as they
        // are.
        if (level == LogLevel::Error)
            s.logger->error("{}", text);
        else
            s.logger->info("{}", text);
        s.lines.push_back({level, std::string(text)});
        s.bytes += text.size();
        // The newest line stays even when it alone exceeds the limit.
        while (s.bytes > MAX_KEPT_BYTES && s.lines.size() > 1) {
            s.bytes -= s.lines.front().Text.size();
            s.lines.erase(s.lines.begin(), s.lines.begin() + 1);
            ++s.first;
        }
        // Copied under the lock and called after it is released: the mutex is not recursive, so a
        // listener that logs or reads Lines would otherwise deadlock.
        listener = s.listener;
    }
    if (listener) listener({level, std::string(text)});
}

// The caller must hold the mutex, because Write's logger walks this same sink list.
void RebuildSinks(LogState& s) {
    std::vector<spdlog::sink_ptr> sinks;
    if (s.consoleOn) sinks.push_back(s.console);
    if (s.file) sinks.push_back(s.file);
    s.logger->sinks() = sinks;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

bool Log::OpenFile(const std::string& path) {
    auto& s = State();
    try {
        // A file that cannot be opened throws here, before the state is touched, so logging goes
        // on with the sinks it had.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, MAX_FILE_BYTES, MAX_OLD_FILES);
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        std::lock_guard lock(s.mutex);
        s.file = sink;
        RebuildSinks(s);
        s.logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        return true;
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
}

// Steps back from the limit while the first byte left out is a continuation byte. If a two-byte
// character starts at byte 4095, body[4096] is its second half, so the cut moves to 4095 and the
// character is dropped whole.
std::string Log::Body(std::string_view body) {
    if (body.size() <= MAX_BODY_BYTES) return std::string(body);
    // Cut on a character boundary, so the line stays valid UTF-8.
    std::size_t cut = MAX_BODY_BYTES;
    while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{}... ({} bytes in all)", body.substr(0, cut), body.size());
}

void Log::SetConsole(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleOn = enabled;
    RebuildSinks(s);
}

std::vector<LogLine> Log::Lines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.lines;
}

std::size_t Log::LineCount() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Counts lines already trimmed or cleared too: after five lines and a Clear it is still 5.
    return s.first + s.lines.size();
}

bool Log::Contains(std::string_view text, std::size_t from) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Turns a run index into a list index: with first = 100, from = 103 starts at lines[3]. An
    // index whose line is already gone starts at the oldest one kept.
    const std::size_t start = from > s.first ? from - s.first : 0;
    for (std::size_t i = start; i < s.lines.size(); ++i)
        if (s.lines[i].Text.find(text) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Moves the numbering past the removed lines, so indexes taken before a Clear never match
    // newer lines by mistake.
    s.first += s.lines.size();
    s.lines.clear();
    s.bytes = 0;
}

// An empty function turns notification off. A Write that has already copied the previous listener
// may still call it after this returns.
void Log::SetListener(std::function<void(const LogLine&)> listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listener = std::move(listener);
}

}  // namespace engine
