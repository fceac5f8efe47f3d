#include "engine/audio/FfmpegSound.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/PcmConverter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/mem.h>
}

namespace engine {
namespace {

// Bytes handed to FFmpeg through a custom reader: clips come from memory (downloads, the media
// cache), never from a name FFmpeg would open by itself.
struct MemoryInput {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Position = 0;
};

int ReadMemory(void* opaque, std::uint8_t* buffer, int wanted) {
    auto* in = static_cast<MemoryInput*>(opaque);
    const std::size_t left = in->Size - in->Position;
    const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(wanted));
    if (n == 0) return AVERROR_EOF;
    std::copy_n(in->Data + in->Position, n, buffer);
    in->Position += n;
    return static_cast<int>(n);
}

std::int64_t SeekMemory(void* opaque, std::int64_t offset, int whence) {
    auto* in = static_cast<MemoryInput*>(opaque);
    if (whence & AVSEEK_SIZE) return static_cast<std::int64_t>(in->Size);
    std::int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = static_cast<std::int64_t>(in->Position); break;
        case SEEK_END: base = static_cast<std::int64_t>(in->Size); break;
        default: return AVERROR(EINVAL);
    }
    const std::int64_t target = base + offset;
    if (target < 0 || target > static_cast<std::int64_t>(in->Size)) return AVERROR(EINVAL);
    in->Position = static_cast<std::size_t>(target);
    return target;
}

// Everything one decode holds, freed in one place whatever step fails.
struct DecodeState {
    AVIOContext* Io = nullptr;
    AVFormatContext* Format = nullptr;
    AVCodecContext* Codec = nullptr;
    AVPacket* Packet = nullptr;
    AVFrame* Frame = nullptr;
    ~DecodeState() {
        av_frame_free(&Frame);
        av_packet_free(&Packet);
        avcodec_free_context(&Codec);
        avformat_close_input(&Format);
        if (Io) av_freep(&Io->buffer);
        avio_context_free(&Io);
    }
};

constexpr int IO_BUFFER = 32 * 1024;

}  // namespace

bool DecodeFfmpegSound(const std::uint8_t* data, std::size_t size, int frequency, int channels, media::Sound& out,
                       std::string& error) {
    QuietFfmpegLog();
    MemoryInput input{data, size};
    DecodeState s;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(IO_BUFFER));
    s.Io = avio_alloc_context(buffer, IO_BUFFER, 0, &input, ReadMemory, nullptr, SeekMemory);
    s.Format = avformat_alloc_context();
    if (!s.Io || !s.Format) {
        if (!s.Io) av_free(buffer);
        error = "out of memory";
        return false;
    }
    s.Format->pb = s.Io;
    s.Format->flags |= AVFMT_FLAG_CUSTOM_IO;

    // Sound bytes come from the content server: only the three containers the app ships.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", "wav,ogg,mp3", 0);
    int rc = avformat_open_input(&s.Format, nullptr, nullptr, &options);
    av_dict_free(&options);
    if (rc < 0) {
        error = "not a WAV, OGG or MP3 sound: " + AvErrorText(rc);
        return false;
    }
    if ((rc = avformat_find_stream_info(s.Format, nullptr)) < 0) {
        error = "cannot read the sound: " + AvErrorText(rc);
        return false;
    }
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(s.Format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) {
        error = "no sound track";
        return false;
    }
    s.Codec = avcodec_alloc_context3(codec);
    if (!s.Codec || avcodec_parameters_to_context(s.Codec, s.Format->streams[stream]->codecpar) < 0 ||
        (rc = avcodec_open2(s.Codec, codec, nullptr)) < 0) {
        error = "cannot decode the sound: " + AvErrorText(rc);
        return false;
    }
    if (s.Codec->sample_rate <= 0 || s.Codec->ch_layout.nb_channels <= 0) {
        error = "the sound has no sample rate or channels";
        return false;
    }

    const int outRate = frequency > 0 ? frequency : s.Codec->sample_rate;
    const int outChannels = channels > 0 ? channels : std::min(2, s.Codec->ch_layout.nb_channels);
    PcmConverter converter;
    if (!converter.Open(s.Codec->ch_layout, s.Codec->sample_fmt, s.Codec->sample_rate, outChannels, outRate, error))
        return false;

    const std::size_t maxSamples = static_cast<std::size_t>(AudioClip::MAX_DECODE_SECONDS * outRate) * outChannels;
    std::vector<std::int16_t> samples;
    s.Packet = av_packet_alloc();
    s.Frame = av_frame_alloc();
    auto drain = [&]() -> bool {
        for (;;) {
            const int r = avcodec_receive_frame(s.Codec, s.Frame);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) {
                error = "cannot decode the sound: " + AvErrorText(r);
                return false;
            }
            const bool ok = converter.Convert(*s.Frame, samples, error);
            av_frame_unref(s.Frame);
            if (!ok) return false;
            if (samples.size() > maxSamples) {
                error = "the sound is longer than " +
                        std::to_string(static_cast<int>(AudioClip::MAX_DECODE_SECONDS)) + " seconds";
                return false;
            }
        }
    };
    bool decodedAny = false;
    while ((rc = av_read_frame(s.Format, s.Packet)) >= 0) {
        if (s.Packet->stream_index == stream) {
            const int sent = avcodec_send_packet(s.Codec, s.Packet);
            // A damaged packet in the middle is skipped, as players do.
            if (sent >= 0) decodedAny = true;
            if (sent >= 0 && !drain()) {
                av_packet_unref(s.Packet);
                return false;
            }
        }
        av_packet_unref(s.Packet);
    }
    if (rc != AVERROR_EOF) {
        error = "cannot read the sound: " + AvErrorText(rc);
        return false;
    }
    avcodec_send_packet(s.Codec, nullptr);
    if (!drain()) return false;
    converter.Flush(samples);
    if (!decodedAny || samples.empty()) {
        error = "the sound has no samples";
        return false;
    }
    samples.shrink_to_fit();
    out = {outRate, outChannels, std::move(samples)};
    return true;
}

bool ConvertFfmpegSound(const std::int16_t* samples, std::size_t frames, int fromFrequency, int fromChannels,
                        int frequency, int channels, std::vector<std::int16_t>& out, std::string& error) {
    PcmConverter converter;
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, fromChannels);
    const bool ok = converter.Open(layout, AV_SAMPLE_FMT_S16, fromFrequency, channels, frequency, error) &&
                    converter.Convert(samples, static_cast<int>(frames), out, error);
    if (ok) converter.Flush(out);
    av_channel_layout_uninit(&layout);
    return ok;
}

}  // namespace engine
