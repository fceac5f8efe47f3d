/*
 * Probes a clip's header through the media library on first use and keeps the outcome, good or
 * bad, for later getters.
 */
#include "engine/video/VideoClip.h"

#include <system_error>

#include "engine/audio/MediaLoader.h"
#include "engine/log/Log.h"

namespace engine {

const VideoClip& VideoClip::Read() const {
    if (_read) return *this;
    // Set before trying, so a failure is logged once and not retried.
    _read = true;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(_path, ec)) {
        _error = "no such file";
    } else if (const media::Library* library = media::Load(); !library) {
        _error = media::UNAVAILABLE;
    } else if (!library->ProbeVideo(_path.string(), _length, _width, _height, _frameRate, _error)) {
        // Clears whatever a failed probe wrote, so Length() gives 0.
        _length = _frameRate = 0;
        _width = _height = 0;
    }
    if (!_error.empty()) Log::Error("Video: {}: {}", _error, _path.string());
    return *this;
}

}  // namespace engine
