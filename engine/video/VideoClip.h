#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A video file shipped with the app, known before it plays: its length and picture size come
// from the file's header, so that a screen can lay itself out by the length (a slider showing
// the steps of an exercise video) before the first picture is decoded. The header is read the
// first time one of them is asked for, on the calling thread (a local file: a few
// milliseconds), so a scene that only names its clips costs nothing for them.
//
//     auto clip = std::make_shared<VideoClip>(assets / "video/warmup_en.mp4");
//     player.SetClip(clip);          // player.Length() == clip->Length() from now on
class VideoClip {
public:
    explicit VideoClip(std::filesystem::path path) : _path(std::move(path)) {}
    // A clip whose facts are known already.
    VideoClip(std::filesystem::path path, double length, int width, int height, double frameRate = 25)
        : _path(std::move(path)), _read(true), _length(length), _width(width), _height(height), _frameRate(frameRate) {}

    const std::filesystem::path& Path() const { return _path; }
    // Seconds; 0 for a file that cannot be read (see Error).
    double Length() const { return Read()._length; }
    int Width() const { return Read()._width; }
    int Height() const { return Read()._height; }
    // Pictures a second.
    double FrameRate() const { return Read()._frameRate; }
    // Why the header could not be read; "" when it was.
    const std::string& Error() const { return Read()._error; }

private:
    const VideoClip& Read() const;

    std::filesystem::path _path;
    mutable bool _read = false;
    mutable double _length = 0;
    mutable int _width = 0, _height = 0;
    mutable double _frameRate = 0;
    mutable std::string _error;
};

}  // namespace engine
