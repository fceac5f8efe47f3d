#pragma once
#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

struct SwrContext;
struct AVFrame;

namespace engine {

// Turns decoded audio of any sample format, layout and rate into interleaved 16-bit samples
// of the rate and channel count asked for. Used by the clip decoder and the video's sound.
class PcmConverter {
public:
    PcmConverter() = default;
    PcmConverter(const PcmConverter&) = delete;
    PcmConverter& operator=(const PcmConverter&) = delete;
    ~PcmConverter();

    bool Open(const AVChannelLayout& inLayout, AVSampleFormat inFormat, int inRate, int outChannels, int outRate,
              std::string& error);
    int OutChannels() const { return _outChannels; }
    int OutRate() const { return _outRate; }

    // Appends the converted samples of `frame` to `out`.
    bool Convert(const AVFrame& frame, std::vector<std::int16_t>& out, std::string& error);
    // Interleaved 16-bit input (the layout given to Open must then be packed 16-bit).
    bool Convert(const std::int16_t* samples, int frames, std::vector<std::int16_t>& out, std::string& error);
    // Appends what the resampler still holds back.
    void Flush(std::vector<std::int16_t>& out);
    // Drops what the resampler holds back (after a seek).
    void Reset();

private:
    bool Run(const std::uint8_t** in, int inFrames, std::vector<std::int16_t>& out, std::string& error);
    SwrContext* _swr = nullptr;
    int _outChannels = 0;
    int _outRate = 0;
};

// FFmpeg's text for an error code.
std::string AvErrorText(int code);
// Keeps FFmpeg's own console chatter down to real errors; the sound and video layers log
// what matters themselves. Safe to call from any thread, any number of times.
void QuietFfmpegLog();

}  // namespace engine
