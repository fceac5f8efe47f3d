/*
 * Wraps one libswresample context that converts audio and appends the result to the caller's
 * vector. Open has to succeed before either Convert is called; both go through Run, which makes
 * room for the largest possible output and then trims it to what was made. At the end of a stream
 * Flush collects the remainder, while Reset discards it so that the same setup can go on from
 * another place. When a conversion fails, the samples already in the vector stay as they were.
 */
#include "engine/audio/PcmConverter.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
}

#include <mutex>

namespace engine {

void QuietFfmpegLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

std::string AvErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

PcmConverter::~PcmConverter() { swr_free(&_swr); }

bool PcmConverter::Open(const AVChannelLayout& inLayout, AVSampleFormat inFormat, int inRate, int outChannels,
                        int outRate, std::string& error) {
    // Drops the context of an earlier Open, so a converter can be opened again for another format.
    swr_free(&_swr);
    AVChannelLayout in{};
    // Some files carry only a channel count; take the usual layout for it.
    if (inLayout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_check(&inLayout) == 0)
        av_channel_layout_default(&in, inLayout.nb_channels > 0 ? inLayout.nb_channels : 1);
    else
        av_channel_layout_copy(&in, &inLayout);
    AVChannelLayout out{};
    av_channel_layout_default(&out, outChannels);
    const int rc = swr_alloc_set_opts2(&_swr, &out, AV_SAMPLE_FMT_S16, outRate, &in, inFormat, inRate, 0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (rc < 0 || !_swr || swr_init(_swr) < 0) {
        error = "cannot convert the sound: " + AvErrorText(rc < 0 ? rc : AVERROR(EINVAL));
        // Leaves the pointer null, which Flush and Reset take as not open.
        swr_free(&_swr);
        return false;
    }
    _outChannels = outChannels;
    _outRate = outRate;
    return true;
}

bool PcmConverter::Run(const std::uint8_t** in, int inFrames, std::vector<std::int16_t>& out, std::string& error) {
    // An upper bound that includes samples held back from earlier calls, so it can exceed what
    // `inFrames` alone would give.
    const int capacity = swr_get_out_samples(_swr, inFrames);
    if (capacity < 0) {
        error = "cannot convert the sound: " + AvErrorText(capacity);
        return false;
    }
    const std::size_t before = out.size();
    out.resize(before + static_cast<std::size_t>(capacity + 16) * _outChannels);
    // Taken after the resize, which may have moved the vector's storage.
    std::uint8_t* dst = reinterpret_cast<std::uint8_t*>(out.data() + before);
    const int made = swr_convert(_swr, &dst, capacity + 16, in, inFrames);
    if (made < 0) {
        out.resize(before);
        error = "cannot convert the sound: " + AvErrorText(made);
        return false;
    }
    // Frames times channels: with a capacity of 1000 in stereo, 2032 samples were added, and 980
    // frames made leave 1960.
    out.resize(before + static_cast<std::size_t>(made) * _outChannels);
    return true;
}

bool PcmConverter::Convert(const AVFrame& frame, std::vector<std::int16_t>& out, std::string& error) {
    // Planar formats have one pointer per channel, and extended_data holds them all even beyond
    // the frame's fixed array.
    return Run(const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples, out, error);
}

bool PcmConverter::Convert(const std::int16_t* samples, int frames, std::vector<std::int16_t>& out, std::string& error) {
    // Packed samples lie in a single plane, so one pointer is enough.
    const std::uint8_t* in[1] = {reinterpret_cast<const std::uint8_t*>(samples)};
    return Run(in, frames, out, error);
}

void PcmConverter::Flush(std::vector<std::int16_t>& out) {
    if (!_swr) return;
    std::string ignored;
    for (;;) {
        const std::size_t before = out.size();
        // Null input asks the resampler for its remainder; a round that adds nothing means it is
        // empty.
        if (!Run(nullptr, 0, out, ignored) || out.size() == before) return;
    }
}

void PcmConverter::Reset() {
    if (!_swr) return;
    // Reinitialising drops the delay line and any buffered samples.
    swr_close(_swr);
    // Closing keeps the options set in Open, so the same conversion starts again.
    swr_init(_swr);
}

}  // namespace engine
