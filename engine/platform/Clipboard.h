#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Where copied text is kept. Tests and headless runs use one inside the process.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // False with the reason in `error`.
    virtual bool SetText(const std::string& text, std::string& error) = 0;
    virtual std::string GetText() = 0;
    virtual bool HasText() = 0;
};

// Copy and paste of text (UTF-8). While the app shows a window this is the desktop's
// clipboard; without one (headless runs, tests) a clipboard inside the process, so that copy
// and paste in a text field behave the same there. Main thread only.
class Clipboard {
public:
    // False, and logged, when the text could not be placed.
    static bool SetText(std::string_view text);
    // Empty when there is no text.
    static std::string GetText();
    static bool HasText();
    // Replaces the service; null puts the default one back, with an empty clipboard.
    static void SetService(std::unique_ptr<ClipboardService> service);
};

}  // namespace engine
