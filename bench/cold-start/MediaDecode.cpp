// bench-media-decode LIST [--threads N]: the floor of the media benchmarks.
//
// Reads every file named in LIST (one path a line) and decodes it with the decoders the app
// uses (engine::Texture::Decode for .png/.jpg/.jpeg, engine::AudioClip::Decode for the rest),
// on N threads that take the next file as soon as they are free (all cores by default). The
// clock runs from before the first read to after the last decode; the decoded media are kept
// until then, as the app keeps them. The last line is "seconds S".
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/Files.h"

namespace {

struct Result {
    std::shared_ptr<engine::Texture> Picture;
    std::shared_ptr<engine::AudioClip> Sound;
    std::size_t FileBytes = 0;
    std::string Error;
};

bool IsPicture(const std::string& path) {
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        const std::string e = ext;
        if (path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

Result Load(const std::string& path) {
    Result r;
    std::vector<std::uint8_t> bytes;
    if (!engine::ReadFile(path, bytes, r.Error)) return r;
    r.FileBytes = bytes.size();
    if (IsPicture(path))
        r.Picture = engine::Texture::Decode(bytes.data(), bytes.size(), r.Error);
    else
        r.Sound = engine::AudioClip::Decode(bytes.data(), bytes.size(), r.Error);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::string list;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--threads" && i + 1 < argc)
            threads = static_cast<unsigned>(std::max(1, std::stoi(argv[++i])));
        else if (list.empty())
            list = arg;
        else
            list.clear(), i = argc;
    }
    if (list.empty()) {
        std::fprintf(stderr, "usage: bench-media-decode LIST [--threads N]\n");
        return 2;
    }
    std::vector<std::string> paths;
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) paths.push_back(line);

    std::vector<Result> results(paths.size());
    std::atomic<std::size_t> next{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (std::size_t n; (n = next++) < paths.size();) results[n] = Load(paths[n]);
        });
    for (auto& t : pool) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::size_t pictures = 0, sounds = 0, fileBytes = 0, pixelBytes = 0, sampleBytes = 0;
    int failures = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Result& r = results[i];
        fileBytes += r.FileBytes;
        if (r.Picture) {
            ++pictures;
            pixelBytes += r.Picture->Pixels().size();
        } else if (r.Sound) {
            ++sounds;
            sampleBytes += r.Sound->Samples().size() * sizeof(std::int16_t);
        } else {
            std::fprintf(stderr, "bench-media-decode: %s: %s\n", paths[i].c_str(), r.Error.c_str());
            ++failures;
        }
    }
    std::printf("decoded %zu pictures (%.1f MiB of pixels) and %zu sounds (%.1f MiB of samples) from %.1f MiB of files on %u threads\n",
                pictures, pixelBytes / 1048576.0, sounds, sampleBytes / 1048576.0, fileBytes / 1048576.0, threads);
    std::printf("seconds %.6f\n", seconds);
    return failures == 0 ? 0 : 1;
}
