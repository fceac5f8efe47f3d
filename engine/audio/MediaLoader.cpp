#include "engine/audio/MediaLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <string>

#include "engine/audio/AudioStream.h"
#include "engine/log/Log.h"
#include "engine/runtime/Workers.h"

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

// Null with the reason in `error`. The library stays open to the end: decoders it made may run
// until the process ends.
const Library* Open(std::string& error) {
    const std::filesystem::path path = LibraryPath();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = dlerror();
        return nullptr;
    }
    const auto entry = reinterpret_cast<EntryPoint>(dlsym(handle, ENTRY_POINT));
    if (!entry) {
        error = path.string() + " has no " + ENTRY_POINT;
        return nullptr;
    }
    const Library* library = entry(VERSION, &HOST);
    if (!library) error = path.string() + " belongs to another build of the app";
    return library;
}

}  // namespace

void StartLoading() {
    static std::once_flag started;
    std::call_once(started, [] { Workers::Run([] { Load(); }); });
}

// Whoever comes first opens the library, a worker that StartLoading sent or the first sound or
// video; everyone else waits for that one.
const Library* Load() {
    static std::once_flag opened;
    static const Library* library = nullptr;
    std::call_once(opened, [] {
        std::string error;
        library = Open(error);
        if (!library) Log::Error("{}: {}", UNAVAILABLE, error);
    });
    return library;
}

}  // namespace engine::media
