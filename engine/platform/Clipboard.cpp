#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/log/Log.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {

// The window the app shows, if any: a headless run draws offscreen and has none.
bool WindowShown() { return WindowPresence::Shown(); }

// The desktop's clipboard while there is a window, the process's own otherwise. Text copied
// while there was no window stays in the process's one.
class DefaultClipboard : public ClipboardService {
public:
    bool SetText(const std::string& text, std::string& error) override {
        if (!WindowShown()) {
            // Cut where the desktop's clipboard would cut it.
            _text = text.substr(0, text.find('\0'));
            return true;
        }
        if (SDL_SetClipboardText(text.c_str()) != 0) {
            error = SDL_GetError();
            return false;
        }
        return true;
    }

    std::string GetText() override {
        if (!WindowShown()) return _text;
        // SDL hands back an empty string, never null, when it has nothing or fails.
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }

    bool HasText() override { return WindowShown() ? SDL_HasClipboardText() == SDL_TRUE : !_text.empty(); }

private:
    std::string _text;
};

std::unique_ptr<ClipboardService>& Service() {
    static std::unique_ptr<ClipboardService> service = std::make_unique<DefaultClipboard>();
    return service;
}

}  // namespace

bool Clipboard::SetText(std::string_view text) {
    std::string error;
    if (!Service()->SetText(std::string(text), error)) {
        Log::Error("Clipboard: cannot copy the text: {}", error.empty() ? "unknown error" : error);
        return false;
    }
    return true;
}

std::string Clipboard::GetText() { return Service()->GetText(); }
bool Clipboard::HasText() { return Service()->HasText(); }

void Clipboard::SetService(std::unique_ptr<ClipboardService> service) {
    Service() = service ? std::move(service) : std::make_unique<DefaultClipboard>();
}

}  // namespace engine
