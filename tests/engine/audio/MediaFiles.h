#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Small sound and video files made for a test in a folder of its own, with the ffmpeg that
// building the app's assets needs anyway.
namespace media_files {

class Folder {
public:
    Folder() {
        std::random_device random;
        _path = std::filesystem::temp_directory_path() / ("zavikom-media-" + std::to_string(random()));
        std::filesystem::create_directories(_path);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// Runs ffmpeg quietly; true when it made `out`.
inline bool Ffmpeg(const std::string& arguments, const std::filesystem::path& out) {
    const std::string command = "ffmpeg -nostdin -v error -y " + arguments + " '" + out.string() + "'";
    return std::system(command.c_str()) == 0 && std::filesystem::exists(out);
}

// A tone of `seconds` in the container and codec that the file name's extension picks.
inline bool MakeTone(const std::filesystem::path& out, double seconds, int rate = 44100, int channels = 1) {
    return Ffmpeg("-f lavfi -i sine=frequency=440:sample_rate=" + std::to_string(rate) +
                      ":duration=" + std::to_string(seconds) + " -ac " + std::to_string(channels),
                  out);
}

// A video whose grey level tells the time: luma 40 + 80 per second, at 25 pictures a second,
// with a tone as its sound track. The moov box stays at the end, as ffmpeg writes it, so a
// player reading it over HTTP has to ask for byte ranges.
constexpr double LUMA_START = 40, LUMA_PER_SECOND = 80;

inline bool MakeClockVideo(const std::filesystem::path& out, double seconds, int width = 64, int height = 48) {
    const std::string d = std::to_string(seconds);
    return Ffmpeg("-f lavfi -i \"color=c=black:s=" + std::to_string(width) + "x" + std::to_string(height) +
                      ":r=25:d=" + d + ",format=yuv420p,geq=lum='40+T*80':cb=128:cr=128\" -f lavfi -i sine=f=440:d=" +
                      d + ":sample_rate=44100 -c:v mpeg4 -q:v 2 -c:a aac -shortest",
                  out);
}

// The time a picture of MakeClockVideo shows, read from the red of one RGBA pixel.
inline double TimeFromRed(std::uint8_t red) {
    const double luma = red * 219.0 / 255.0 + 16.0;
    return (luma - LUMA_START) / LUMA_PER_SECOND;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 16-bit PCM WAV written by hand, no encoder involved: its length is exact.
inline void WriteWav(const std::filesystem::path& out, int rate, int channels, std::size_t frames) {
    std::vector<std::int16_t> samples(frames * channels);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) samples[i * channels + c] = static_cast<std::int16_t>((i % 100) * 300 - 15000);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream f(out, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    f.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

}  // namespace media_files
