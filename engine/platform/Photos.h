#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

// What a photo source answers when asked: it may run, the user refused it, or there is none on
// this machine (no file chooser, no camera, a headless run).
enum class PhotoPermission { Granted, Denied, NotAvailable };
const char* PermissionName(PhotoPermission permission);

// A file chooser for pictures. Permission runs on the main thread; Pick runs on a thread of its
// own, since a chooser waits for the user as long as it likes.
class GalleryService {
public:
    virtual ~GalleryService() = default;
    // Whether a pick can start here; the reason in `why` when not.
    virtual PhotoPermission Permission(std::string& why) = 0;
    // Shows the chooser and waits for it: the chosen file, "" when cancelled (and `error` set
    // when the chooser itself failed).
    virtual std::string Pick(const std::string& title, const std::string& mimeType, std::string& error) = 0;
};

// A camera that takes one photo.
class CameraService {
public:
    virtual ~CameraService() = default;
    virtual PhotoPermission Permission(std::string& why) = 0;
    // On its own thread: one frame of the default camera saved as a JPEG whose sides are at most
    // `maxSize`; its path, or "" with the reason in `error`.
    virtual std::string Capture(int maxSize, std::string& error) = 0;
};

// Gets the delivered file on the main thread, in a later frame; "" when nothing came.
using PhotoDelivery = std::function<void(const std::string& path)>;

// The gallery picker: on a desktop the desktop's own file chooser (zenity or kdialog, run with
// fixed arguments and never through a shell). Tests and scripted runs install a service that
// hands over a known file.
class GalleryPicker {
public:
    static bool IsBusy();
    // Starts a pick unless the service is busy or not permitted; the reason for a refusal is
    // logged. `onPicked` runs once when the chooser closes.
    static PhotoPermission PickImage(const std::string& title, const std::string& mimeType, PhotoDelivery onPicked);
    // Null puts the desktop's chooser back.
    static void SetService(std::unique_ptr<GalleryService> service);
};

// The camera capture: on a desktop the default video device through FFmpeg's device input.
class CameraCapture {
public:
    static bool IsBusy();
    static PhotoPermission TakePicture(int maxSize, PhotoDelivery onTaken);
    // Null puts the device camera back.
    static void SetService(std::unique_ptr<CameraService> service);
};

// Hands over one known file every time: for tests and for scripted runs (the script's
// gallery-file and camera-file), which have no one to click a chooser. Never installed by the
// app on its own.
class FixedFileGallery : public GalleryService {
public:
    explicit FixedFileGallery(std::string path) : _path(std::move(path)) {}
    PhotoPermission Permission(std::string&) override { return PhotoPermission::Granted; }
    std::string Pick(const std::string&, const std::string&, std::string&) override { return _path; }

private:
    std::string _path;
};

class FixedFileCamera : public CameraService {
public:
    explicit FixedFileCamera(std::string path) : _path(std::move(path)) {}
    PhotoPermission Permission(std::string&) override { return PhotoPermission::Granted; }
    std::string Capture(int, std::string&) override { return _path; }

private:
    std::string _path;
};

// One frame of FFmpeg's device input `format` ("v4l2" for a camera) at `device`, scaled to fit
// maxSize × maxSize and written to `outPath` as a JPEG; false with the reason in `error`. Runs
// on the caller's thread and may take a second.
bool CaptureCameraFrame(const std::string& format, const std::string& device, int maxSize, const std::string& outPath,
                        std::string& error);

// Looks `program` up in PATH: its full path, or "" when there is no such executable.
std::string FindProgram(const std::string& program);

}  // namespace engine
