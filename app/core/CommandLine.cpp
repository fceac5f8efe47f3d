/*
 * Turns the argument list into a CommandLine, going from left to right in one pass. Options with a
 * value take the next argument through a small helper, and the size goes on to ParseSize for its
 * range checks. The first bad argument stops the pass with a reason in error. By then out already
 * holds the options before it, so it is meant for use only when Parse returns true.
 */
#include "app/core/CommandLine.h"

#include <charconv>

namespace {

// The largest frame the app draws: 8K. Each frame is several buffers of its size, so a bigger
// one would take gigabytes before the first picture.
constexpr int MAX_SIDE = 7680;
// A limit on the area besides the one on each side: 7680x7680 passes the side check, but its
// 58982400 pixels exceed the 33177600 allowed here.
constexpr long long MAX_PIXELS = 7680LL * 4320;

// Splits at the first x: "1280x720" gives 1280 and 720. In "1x2x3" the second part is "2x3", which
// the number check refuses. The width may already be written when the height fails.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](std::string_view s, int& out) {
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // from_chars stops at the first character it can't use, so the pointer must have reached
        // the end: "720p" would otherwise pass as 720. The lower bound also refuses zero and
        // negative numbers.
        return ec == std::errc() && ptr == s.data() + s.size() && out >= 16 && out <= MAX_SIDE;
    };
    return number(std::string_view(text).substr(0, x), w) && number(std::string_view(text).substr(x + 1), h) &&
           static_cast<long long>(w) * h <= MAX_PIXELS;
}

}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on past the value, so the loop doesn't read it as an option. An empty value is
        // refused, but one starting with a dash is taken as it stands, which lets --script accept
        // "-" for standard input.
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still makes Parse
            // fail.
            out.Help = true;
        } else if (a == "--headless") {
            out.Headless = true;
        } else if (a == "--report-first-frame") {
            out.ReportFirstFrame = true;
        } else if (a == "--server") {
            if (!value(out.Server)) return false;
            // Only the beginning is compared, in lower case; the rest of the address is not
            // examined here.
            if (!out.Server->starts_with("http://") && !out.Server->starts_with("https://")) {
                error = "--server must be an http:// or https:// address: " + *out.Server;
                return false;
            }
        } else if (a == "--data-dir") {
            if (!value(out.DataDir)) return false;
        } else if (a == "--scene") {
            if (!value(out.Scene)) return false;
        } else if (a == "--log-file") {
            if (!value(out.LogFile)) return false;
        } else if (a == "--script") {
            if (!value(out.Script)) return false;
        } else if (a == "--screenshot-dir") {
            if (!value(out.ScreenshotDir)) return false;
        } else if (a == "--settings") {
            if (!value(out.SettingsFile)) return false;
        } else if (a == "--video-dir") {
            if (!value(out.VideoDir)) return false;
        } else if (a == "--size") {
            // A local holds the text because the result goes into two ints. Without this option
            // they keep the defaults from the struct.
            std::optional<std::string> size;
            if (!value(size)) return false;
            if (!ParseSize(*size, out.Width, out.Height)) {
                error = "--size must be WIDTHxHEIGHT, each from 16 to 7680 and at most 7680x4320 in all: " + *size;
                return false;
            }
        } else {
            // Arguments without a dash end up here too, as there are no positional ones.
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

// The text is kept by hand: a new option in Parse, or a changed default size, has to be entered
// here as well.
std::string CommandLine::Usage() {
    return "Usage: zavikom [options]\n"
           "  --help                 show this help\n"
           "  --server URL           content server's base address (default from the settings file)\n"
           "  --data-dir DIR         keep storage in DIR/storage and preferences in DIR/preferences.sqlite3\n"
           "  --headless             no window and no audio device; draw offscreen\n"
           "  --size WxH             window or offscreen size (default 1280x720)\n"
           "  --scene NAME           open this scene first instead of the start scene\n"
           "  --log-file FILE        also write the log to FILE\n"
           "  --script FILE          run automation commands from FILE (- for standard input)\n"
           "  --screenshot-dir DIR   where the script's relative screenshot files go\n"
           "  --video-dir DIR        the exercise video from DIR/video/steps.json instead of the assets\n"
           "  --settings FILE        settings file to use instead of the shipped one\n"
           "  --report-first-frame   print \"first-frame NANOSECONDS\" (monotonic clock) on standard error\n"
           "                         when the first frame is drawn\n";
}
