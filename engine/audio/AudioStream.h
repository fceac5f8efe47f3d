#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Sound that arrives while it plays (a video's track): a worker pushes samples in the
// device's format, tagged with the media time of their first frame, and the device plays them
// in step with a clock that the main thread sets each frame. Samples that fall behind the clock
// are dropped and gaps are filled with silence, so the sound never drifts from the picture.
class AudioStream {
public:
    // Null without a device or when every channel is busy. Main thread.
    static std::shared_ptr<AudioStream> Open();
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }

    // Any thread.
    void Push(const std::int16_t* samples, std::size_t frames, double pts);
    double BufferedSeconds() const;
    void Clear();

    // Main thread: the media clock reads `seconds` now, and runs or stands still.
    void SetClock(double seconds, bool running);
    void SetVolume(float volume);
    void Close();

private:
    AudioStream(int frequency, int channels);
    static void Effect(int channel, void* stream, int length, void* self);
    void Fill(std::int16_t* out, std::size_t frames);

    const int _frequency;
    const int _channels;
    mutable std::mutex _mutex;
    std::deque<std::int16_t> _queue;
    double _headPts = 0;  // media time of the queue's first frame
    double _clockPts = 0;
    std::chrono::steady_clock::time_point _clockAt{};
    bool _running = false;
    int _channel = -1;
    std::vector<std::uint8_t> _silence;
    std::unique_ptr<Mix_Chunk> _chunk;
};

}  // namespace engine
