/*
 * Gets a picture from the desktop's file chooser or the camera without blocking the caller.
 * PickImage and TakePicture ask the service for permission, then Start runs the slow part on a
 * detached thread that leaves its result in a Pending. Deliveries looks at both sources in
 * BeforeUpdates and passes a finished path to the caller's callback there, so callbacks do not run
 * on the worker. The portal and camera code sit in separate libraries, opened on first need and
 * kept open. Each source handles one request at a time.
 */
#include "engine/platform/Photos.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Storage.h"
#include "engine/platform/Window.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Wake.h"

// Passed to posix_spawn so that the chooser inherits this program's environment, such as the
// display it must open on.
extern char** environ;

namespace engine {

const char* PermissionName(PhotoPermission permission) {
    switch (permission) {
        case PhotoPermission::Granted: return "Granted";
        case PhotoPermission::Denied: return "Denied";
        case PhotoPermission::NotAvailable: return "NotAvailable";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // about a new enumerator left out.
    return "NotAvailable";
}

// Walks PATH from left to right and returns the first match, or an empty string. With PATH
// "/usr/bin:tools:/bin" it tries /usr/bin, skips the relative "tools", then tries /bin.
std::string FindProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        // find gives npos for the last entry, and min turns that into the end of the string.
        // `start` then becomes size + 1, which ends the loop.
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        // Only absolute folders: an empty or relative entry would run whatever the current
        // folder holds.
        if (dir.empty() || dir[0] != '/') continue;
        const std::string candidate = dir + "/" + program;
        struct stat info {};
        // The regular-file test is needed because folders carry the execute bit as well.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

namespace {

using CaptureFunction = int (*)(const char* format, const char* device, int maxSize, const char* outPath, char* error,
                                int errorSize);
using PortalAvailableFunction = int (*)(char* why, int whySize);
using PortalPickFunction = int (*)(const char* title, const char* mimeType, char* path, int pathSize, char* error,
                                   int errorSize);

// A library of the lib folder beside the program's bin folder, opened once and kept open;
// null with the reason in `why` when it cannot be.
void* OpenModule(const char* file, std::string& why) {
    // The mutex is needed because a library is looked up both in the permission check on the
    // caller's thread and in the job on the worker.
    static std::mutex mutex;
    static std::map<std::string, std::pair<void*, std::string>> opened;
    std::lock_guard lock(mutex);
    auto it = opened.find(file);
    // A failure is remembered as well, so a library that could not be opened is not tried again
    // during this run and gives the same reason each time.
    if (it == opened.end()) {
        std::error_code ec;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
        // The libraries are found from the program's own place and not the current folder:
        // /opt/app/bin/program leads to /opt/app/lib.
        const auto path = program.parent_path().parent_path() / "lib" / file;
        // RTLD_NOW makes an unresolved function show up here as a failure instead of in the middle
        // of a call; RTLD_LOCAL keeps the library's symbols from serving others loaded later.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        std::string failure;
        if (!handle) {
            const char* reason = ::dlerror();
            failure = std::string(file) + " cannot be opened: " + (reason ? reason : path.string());
        }
        it = opened.emplace(file, std::pair{handle, failure}).first;
    }
    if (!it->second.first) why = it->second.second;
    return it->second.first;
}

// Looks up a function of a module, or returns null with the reason in `why`. dlsym knows nothing
// of types, so F must match the library's extern "C" signature exactly; a change on one side has
// to be made on the other.
template <class F>
F Entry(const char* file, const char* name, std::string& why) {
    void* module = OpenModule(file, why);
    if (!module) return nullptr;
    auto entry = reinterpret_cast<F>(::dlsym(module, name));
    if (!entry) why = std::string(file) + " has no " + name;
    return entry;
}

// Runs `argv` (argv[0] a full path) with no shell in between and returns what it printed;
// `status` gets its exit status, -1 when it could not start.
std::string RunAndRead(const std::vector<std::string>& argv, int& status, std::string& error) {
    status = -1;
    int out[2];
    // O_CLOEXEC keeps both ends out of children started by other threads. The copy that dup2 makes
    // as the child's standard output does not carry the flag and stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        error = "no pipe";
        return "";
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets an empty standard input, so it cannot wait on or take the program's own.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> args;
    // posix_spawn wants pointers to non-const characters; they point into `argv`, which outlives
    // the call. The list must end with null.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    if (spawned != 0) {
        ::close(out[0]);
        error = "cannot start " + argv[0];
        return "";
    }
    char buffer[4096];
    // read returns 0 once the write ends are all closed, which is why the parent closed its own
    // copy above. Output beyond the limit is still read and dropped, or the child would block on a
    // full pipe and never exit.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // A path is short; anything this long is not one.
        if (text.size() < 64 * 1024) text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int raw = 0;
    // Collects the child so that no zombie remains; a signal only interrupts the wait, so it is
    // repeated.
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit status and counts as -1.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return text;
}

// The desktop's file chooser: the desktop portal's where the session has one, else zenity (on
// GNOME and most others) or kdialog (on KDE).
class DesktopGallery : public GalleryService {
public:
    // Must run before Pick, because it decides which chooser Pick will use. The portal is
    // preferred; the two programs are looked for only without it, and the portal's reason goes
    // into the message when they are missing too.
    PhotoPermission Permission(std::string& why) override {
        if (!WindowPresence::Shown()) {
            why = "a run without a window shows no file chooser";
            return PhotoPermission::NotAvailable;
        }
        std::string noPortal;
        // Cleared first, so that a portal found by an earlier check is not still believed in when
        // its library gives no function now.
        _portal = false;
        if (auto available = Entry<PortalAvailableFunction>("libzavikom_portal.so", "ZavikomPortalAvailable", noPortal)) {
            char reason[256] = {};
            _portal = available(reason, sizeof reason) == 1;
            if (!_portal) noPortal = reason;
        }
        if (_portal) return PhotoPermission::Granted;
        if (FindProgram("zenity").empty() && FindProgram("kdialog").empty()) {
            why = "no file chooser on this desktop (" + noPortal + ", and neither zenity nor kdialog is installed)";
            return PhotoPermission::NotAvailable;
        }
        return PhotoPermission::Granted;
    }

    std::string Pick(const std::string& title, const std::string& mimeType, std::string& error) override {
        // Runs on the worker thread and lasts until the user answers. An empty result with no
        // error means the user cancelled.
        if (_portal) return PickThroughPortal(title, mimeType, error);
        std::vector<std::string> argv;
        if (auto zenity = FindProgram("zenity"); !zenity.empty()) {
            // Title and filter are single arguments with no shell to split them, so spaces and
            // quotes in a title are harmless. For "image/png" the filter reads "image/png | *.png
            // *.PNG".
            argv = {zenity, "--file-selection", "--title=" + title,
                    "--file-filter=" + FilterName(mimeType) + " | " + Patterns(mimeType)};
        } else if (auto kdialog = FindProgram("kdialog"); !kdialog.empty()) {
            // kdialog needs a starting folder before its filter; the root serves when HOME is
            // missing or not absolute.
            const char* home = std::getenv("HOME");
            // kdialog filters by MIME types separated by spaces, so the wildcard is spelled out as
            // the two kinds that Patterns covers.
            argv = {kdialog, "--title", title, "--getopenfilename", home && *home == '/' ? home : "/",
                    mimeType == "image/*" ? "image/png image/jpeg" : mimeType};
        } else {
            error = "the file chooser is gone";
            return "";
        }
        int status = -1;
        std::string out = RunAndRead(argv, status, error);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        // 1 is the chooser's own "cancelled".
        if (status != 0) {
            // A cancel leaves `error` empty and so nothing is logged. The reason from RunAndRead,
            // when the program could not start, is kept and not overwritten.
            if (status != 1 && error.empty()) error = argv[0] + " ended with status " + std::to_string(status);
            return "";
        }
        // The output is taken as a path only if it is one absolute line; several lines would mean
        // several files or stray text.
        if (out.empty() || out[0] != '/' || out.find('\n') != std::string::npos) {
            error = "the file chooser answered no single absolute path";
            return "";
        }
        return out;
    }

private:
    static std::string PickThroughPortal(const std::string& title, const std::string& mimeType, std::string& error) {
        auto pick = Entry<PortalPickFunction>("libzavikom_portal.so", "ZavikomPortalPick", error);
        if (!pick) return "";
        std::vector<char> path(4096), reason(512);
        const int result = pick(title.c_str(), mimeType.c_str(), path.data(), int(path.size()), reason.data(), int(reason.size()));
        // 0 brings a path and 2 a failure with its reason; other results return empty with no
        // error, which the caller treats as a cancel.
        if (result == 2) error = reason.data();
        return result == 0 ? std::string(path.data()) : "";
    }

    // Whether the last permission found the portal; read by the pick that follows it.
    std::atomic<bool> _portal{false};

    static std::string FilterName(const std::string& mimeType) { return mimeType == "image/*" ? "Images" : mimeType; }
    // The patterns list both letter cases because they may be matched case-sensitively. A type
    // other than the two named gets the patterns of both.
    static std::string Patterns(const std::string& mimeType) {
        if (mimeType == "image/png") return "*.png *.PNG";
        if (mimeType == "image/jpeg") return "*.jpg *.jpeg *.JPG *.JPEG";
        return "*.png *.jpg *.jpeg *.PNG *.JPG *.JPEG";
    }
};

// The default camera through FFmpeg's device input, which lives in a library of its own
// (libzavikom_camera.so in the lib folder beside the program's) so that the program does not
// load libavdevice and its dozens of dependencies unless a photo is taken.
class DeviceCamera : public CameraService {
public:

    PhotoPermission Permission(std::string& why) override {
        const char* device = DEVICE;
        // Existence is tested before access, so that a machine without a camera gives NotAvailable
        // and one whose camera this user may not open gives Denied.
        if (::access(device, F_OK) != 0) {
            why = std::string("no camera (") + device + " does not exist)";
            return PhotoPermission::NotAvailable;
        }
        if (::access(device, R_OK | W_OK) != 0) {
            why = std::string("the camera ") + device + " may not be opened by this user";
            return PhotoPermission::Denied;
        }
        // Opens the camera library already here, so a missing one is reported as NotAvailable
        // before a thread is started. OpenModule keeps it for the capture that follows.
        if (!Function(why)) return PhotoPermission::NotAvailable;
        return PhotoPermission::Granted;
    }

    std::string Capture(int maxSize, std::string& error) override {
        // The photo stays in the app's private folder, where the next one replaces it whole.
        const auto dir = Storage::DataDir().empty() ? std::filesystem::temp_directory_path() : Storage::DataDir();
        std::string part = (dir / "camera-XXXXXX.jpg").string();
        // The 4 is the length of ".jpg", the part after the X's that must stay as it is. The
        // unique name keeps two captures from writing into one file.
        const int fd = ::mkstemps(part.data(), 4);
        if (fd < 0) {
            error = "no file for the photo in " + dir.string();
            return "";
        }
        ::close(fd);
        // Only the name is needed from here on: the library opens the file itself by its path.
        if (!CaptureCameraFrame("v4l2", DEVICE, maxSize, part, error)) {
            ::unlink(part.c_str());
            return "";
        }
        const auto photo = dir / "camera.jpg";
        std::error_code ec;
        // Both names are in one folder, so the rename replaces the previous photo in one step, and
        // a failed capture leaves that photo alone. The returned path is therefore the same each
        // time; a caller that wants to keep a picture has to copy it before the next one.
        std::filesystem::rename(part, photo, ec);
        if (ec) {
            ::unlink(part.c_str());
            error = "cannot keep the photo: " + ec.message();
            return "";
        }
        return photo.string();
    }

private:
    static constexpr const char* DEVICE = "/dev/video0";

public:
    // Public and static because CaptureCameraFrame calls it without a camera object.
    static CaptureFunction Function(std::string& why) {
        return Entry<CaptureFunction>("libzavikom_camera.so", "ZavikomCaptureJpeg", why);
    }
};

// One source's pick in flight: its thread fills the result, the frame service hands it over.
struct Pending {
    // Guards the three fields below, which the worker writes and the frame service reads.
    std::mutex Mutex;
    bool Done = false;
    std::string Path;
    std::string Error;
};

// A non-null InFlight is what makes a source busy, and Deliver belongs to that same request.
// Neither has a lock, so they are for the thread that runs the frames; the worker holds only the
// Pending.
struct Source {
    const char* What;  // "Gallery", "Camera": the log's name for it
    std::shared_ptr<Pending> InFlight;
    PhotoDelivery Deliver;
};

class Deliveries : public FrameService {
public:
    Source Gallery{"Gallery", nullptr, nullptr};
    Source Camera{"Camera", nullptr, nullptr};
    std::unique_ptr<GalleryService> GalleryImpl = std::make_unique<DesktopGallery>();
    std::unique_ptr<CameraService> CameraImpl = std::make_unique<DeviceCamera>();

    // Registers itself by address, so the object must stay where it is; D keeps it as a static.
    Deliveries() { Runtime::AddService(this); }

    void BeforeUpdates() override {
        Hand(Gallery);
        Hand(Camera);
    }
    void OnReset() override {
        // What was asked for in the run that ended goes nowhere; a chooser still open is left
        // to close, its answer dropped.
        Gallery = {"Gallery", nullptr, nullptr};
        Camera = {"Camera", nullptr, nullptr};
    }

private:
    static void Hand(Source& source) {
        if (!source.InFlight) return;
        std::string path, error;
        {
            std::lock_guard lock(source.InFlight->Mutex);
            // Not finished yet: the source stays busy and is looked at again on the next round.
            if (!source.InFlight->Done) return;
            path = source.InFlight->Path;
            error = source.InFlight->Error;
        }
        // Both fields are cleared before the callback runs, so that it can ask for another picture
        // at once: IsBusy is already false, and the new request is not wiped afterwards. The lock
        // has been released by then too.
        source.InFlight.reset();
        auto deliver = std::move(source.Deliver);
        // A moved-from std::function may still hold something, so it is emptied explicitly.
        source.Deliver = nullptr;
        if (!error.empty()) Log::Error("{}: {}", source.What, error);
        // A cancel and a failure both arrive as an empty path; only the failure is logged.
        if (deliver) deliver(path);
    }
};

// Built at first use, which is also when the frame service gets registered.
Deliveries& D() {
    static Deliveries deliveries;
    return deliveries;
}

// Launches `job` if permission was granted, and returns that permission. Otherwise it logs why and
// drops `deliver` without calling it, so the caller must act on the returned value and not wait
// for a callback.
PhotoPermission Start(Source& source, PhotoPermission permission, const std::string& why, PhotoDelivery deliver,
                      std::function<std::string(std::string&)> job) {
    if (permission != PhotoPermission::Granted) {
        Log::Error("{}: {}", source.What, why.empty() ? "not permitted" : why);
        return permission;
    }
    // Shared between the source and the thread, so that after OnReset has dropped the source's
    // share the thread can still write its result; the Pending goes away with the thread.
    auto pending = std::make_shared<Pending>();
    source.InFlight = pending;
    source.Deliver = std::move(deliver);
    // A thread of its own: a chooser can stay open for minutes, which would hold a worker of
    // the pool that decodes pictures.
    std::thread([pending, job = std::move(job)] {
        std::string error;
        std::string path = job(error);
        {
            // Path, Error and Done change under one lock, so Hand cannot see Done without the
            // result that goes with it.
            std::lock_guard lock(pending->Mutex);
            pending->Path = std::move(path);
            pending->Error = std::move(error);
            pending->Done = true;
        }
        // Comes after Done is set and the lock released, so that a frame it brings about finds the
        // result ready.
        Wake::Loop();
    }).detach();
    return permission;
}

}  // namespace

// Blocks until the camera has given its picture, so it belongs on a worker thread. When the
// library cannot be used, `error` already holds the reason from the lookup.
bool CaptureCameraFrame(const std::string& format, const std::string& device, int maxSize, const std::string& outPath,
                        std::string& error) {
    auto capture = DeviceCamera::Function(error);
    if (!capture) return false;
    char message[512] = {};
    if (capture(format.c_str(), device.c_str(), maxSize, outPath.c_str(), message, sizeof message) != 0) {
        // The library may fail without filling the buffer, which starts zeroed; a general message
        // then keeps the failure from looking like a cancel.
        error = message[0] ? message : "the camera gave no picture";
        return false;
    }
    return true;
}

bool GalleryPicker::IsBusy() { return D().Gallery.InFlight != nullptr; }

PhotoPermission GalleryPicker::PickImage(const std::string& title, const std::string& mimeType, PhotoDelivery onPicked) {
    auto& d = D();
    // A second request during a pick gets Denied with no log entry and no callback, and the first
    // goes on. The test comes before Permission, which would rewrite the portal choice.
    if (IsBusy()) return PhotoPermission::Denied;
    std::string why;
    const PhotoPermission permission = d.GalleryImpl->Permission(why);
    // The job holds a plain pointer, so the service has to outlive the thread; SetService sees to
    // that by retiring services instead of destroying them.
    GalleryService* service = d.GalleryImpl.get();
    return Start(d.Gallery, permission, why, std::move(onPicked),
                 [service, title, mimeType](std::string& error) { return service->Pick(title, mimeType, error); });
}

void GalleryPicker::SetService(std::unique_ptr<GalleryService> service) {
    // A thread still running uses the old service; it is kept for the rest of the run.
    static std::vector<std::unique_ptr<GalleryService>> retired;
    auto& d = D();
    // Moved aside before the new one is assigned, since the assignment would otherwise destroy the
    // old service under a running pick.
    retired.push_back(std::move(d.GalleryImpl));
    d.GalleryImpl = service ? std::move(service) : std::make_unique<DesktopGallery>();
}

bool CameraCapture::IsBusy() { return D().Camera.InFlight != nullptr; }

// Follows the same path as PickImage: Denied while a capture is in flight, otherwise the service's
// permission, with the callback coming later only if that is Granted.
PhotoPermission CameraCapture::TakePicture(int maxSize, PhotoDelivery onTaken) {
    auto& d = D();
    if (IsBusy()) return PhotoPermission::Denied;
    std::string why;
    const PhotoPermission permission = d.CameraImpl->Permission(why);
    CameraService* service = d.CameraImpl.get();
    return Start(d.Camera, permission, why, std::move(onTaken),
                 [service, maxSize](std::string& error) { return service->Capture(maxSize, error); });
}

void CameraCapture::SetService(std::unique_ptr<CameraService> service) {
    // Keeps replaced cameras alive for a capture that may still be using one, as the gallery does.
    static std::vector<std::unique_ptr<CameraService>> retired;
    auto& d = D();
    retired.push_back(std::move(d.CameraImpl));
    d.CameraImpl = service ? std::move(service) : std::make_unique<DeviceCamera>();
}

}  // namespace engine
