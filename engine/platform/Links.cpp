#include "engine/platform/Links.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {

// How much of a refused address the log keeps: enough to find where it came from.
constexpr std::size_t LOGGED_LENGTH = 200;

// The address with control characters spelled out and cut short, so that a hostile one can
// neither forge log lines nor flood the file.
std::string ForLog(std::string_view url) {
    std::string out;
    for (unsigned char c : url.substr(0, LOGGED_LENGTH)) {
        if (c < 0x20 || c == 0x7F)
            out += fmt::format("\\x{:02X}", c);
        else
            out += static_cast<char>(c);
    }
    if (url.size() > LOGGED_LENGTH) out += "...";
    return out;
}

bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// Characters that may not stand in an address as they are; a browser encodes them itself when
// it is handed such an address, and what reaches the system is then plain ASCII.
bool NeedsEncoding(unsigned char c) {
    return c >= 0x80 || c == ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
           c == '{' || c == '|' || c == '}';
}

// The window the app shows, if any: a headless run draws offscreen and has none.
bool WindowShown() { return WindowPresence::Shown(); }

class SystemLinks : public LinkService {
public:
    bool Open(const std::string& url, std::string& error) override {
        if (!WindowShown()) {
            Log::Info("Links: headless run, not opening {}", url);
            return true;
        }
#if SDL_VERSION_ATLEAST(2, 0, 14)
        if (SDL_OpenURL(url.c_str()) != 0) {
            error = SDL_GetError();
            return false;
        }
        Log::Info("Links: opened {}", url);
        return true;
#else
        error = "this SDL cannot open links (2.0.14 or newer is needed)";
        return false;
#endif
    }
};

std::unique_ptr<LinkService>& Service() {
    static std::unique_ptr<LinkService> service = std::make_unique<SystemLinks>();
    return service;
}

}  // namespace

bool Links::Check(std::string_view url, std::string& out, std::string& error) {
    out.clear();
    if (url.empty()) {
        error = "the address is empty";
        return false;
    }
    if (url.size() > MAX_URL_LENGTH) {
        error = fmt::format("the address is longer than {} characters", MAX_URL_LENGTH);
        return false;
    }
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; })) {
        error = "the address holds control characters";
        return false;
    }
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])) ||
        !std::all_of(url.begin(), url.begin() + colon, IsSchemeChar)) {
        error = "not an absolute address";
        return false;
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/' || rest[2] == '?' || rest[2] == '#') {
            error = "the address names no host";
            return false;
        }
    } else if (scheme == "mailto") {
        if (rest.empty()) {
            error = "the address names no recipient";
            return false;
        }
    } else {
        error = fmt::format("only http, https and mailto addresses are opened, not {}:", ForLog(scheme));
        return false;
    }
    // Handlers are looked up by the scheme as written, and they are registered in lower case.
    out = scheme + ':';
    for (unsigned char c : rest) {
        if (NeedsEncoding(c))
            out += fmt::format("%{:02X}", c);
        else
            out += static_cast<char>(c);
    }
    return true;
}

bool Links::Open(std::string_view url) {
    std::string checked, error;
    if (!Check(url, checked, error)) {
        Log::Error("Links: not opening {}: {}", ForLog(url), error);
        return false;
    }
    if (!Service()->Open(checked, error)) {
        Log::Error("Links: cannot open {}: {}", ForLog(checked), error.empty() ? "unknown error" : error);
        return false;
    }
    return true;
}

void Links::SetService(std::unique_ptr<LinkService> service) {
    Service() = service ? std::move(service) : std::make_unique<SystemLinks>();
}

}  // namespace engine
