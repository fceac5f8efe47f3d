#include "engine/audio/MediaLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <future>
#include <mutex>

#include "engine/audio/AudioStream.h"
#include "engine/log/Log.h"

namespace engine::media {
namespace {

constexpr const char* FILE_NAME = "libzavikom_media.so";

// In the lib folder beside the program's bin folder: build/lib for build/bin/zavikom, and the
// same for the tests and benchmarks in build/tests and build/bench.
std::filesystem::path LibraryPath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return program.parent_path().parent_path() / "lib" / FILE_NAME;
}

void LogError(std::string_view line) { Log::Error(line); }

const Host HOST = {
    LogError,
    [](AudioStream& stream, const std::int16_t* samples, std::size_t frames, double pts) {
        stream.Push(samples, frames, pts);
    },
    [](const AudioStream& stream) { return stream.BufferedSeconds(); },
    [](AudioStream& stream) { stream.Clear(); },
};

struct Opened {
    const Library* Entries = nullptr;
    std::string Error;
};

// The library stays open to the end: decoders it made may run until the process ends.
Opened Open() {
    const std::filesystem::path path = LibraryPath();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {nullptr, dlerror()};
    const auto entry = reinterpret_cast<EntryPoint>(dlsym(handle, ENTRY_POINT));
    if (!entry) return {nullptr, path.string() + " has no " + ENTRY_POINT};
    const Library* library = entry(VERSION, &HOST);
    if (!library) return {nullptr, path.string() + " belongs to another build of the app"};
    return {library, {}};
}

std::once_flag started;
// Its destructor waits for an opening still under way, so the process never ends in the middle of one.
std::shared_future<Opened>& Opening() {
    static std::shared_future<Opened> opening;
    return opening;
}

}  // namespace

void StartLoading() {
    std::call_once(started, [] { Opening() = std::async(std::launch::async, Open).share(); });
}

const Library* Load() {
    StartLoading();
    const Opened& opened = Opening().get();
    if (!opened.Entries) {
        static std::once_flag logged;
        std::call_once(logged, [&] { Log::Error("{}: {}", UNAVAILABLE, opened.Error); });
    }
    return opened.Entries;
}

}  // namespace engine::media
