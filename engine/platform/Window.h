#pragma once

namespace engine {

// Whether the app shows a real window on a desktop (or a phone's screen). The desktop's
// services (its clipboard, opening a link in its browser) are only used while there is one; a
// headless run keeps to itself. Set by the window layer.
class WindowPresence {
public:
    static bool Shown() { return _shown; }
    static void SetShown(bool shown) { _shown = shown; }

private:
    static inline bool _shown = false;
};

}  // namespace engine
