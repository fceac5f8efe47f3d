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

constexpr std::size_t SAMPLE_BYTES = sizeof(std::int16_t);

// The decoded samples, with what they hold taken from the program's budget, when there is one,
// before they take it: the room for the length the header gives at the start, more as a sound
// that runs longer grows (both buffers count while the samples move to a bigger one), and what
// the samples keep at the end. A sound that does not fit is refused.
class BudgetedSamples {
public:
    explicit BudgetedSamples(const media::SoundMemory* memory) : _memory(memory) {}
    BudgetedSamples(const BudgetedSamples&) = delete;
    BudgetedSamples& operator=(const BudgetedSamples&) = delete;
    // A decode that fails gives all of it back.
    ~BudgetedSamples() {
        if (_begun) _memory->End(_taken, 0);
    }

    std::vector<std::int16_t> Samples;

    bool Begin(std::size_t expected) {
        if (_memory) {
            if (!_memory->Begin(expected * SAMPLE_BYTES)) return false;
            _begun = true;
            _taken = expected * SAMPLE_BYTES;
        }
        Samples.reserve(expected);
        Settle();
        return true;
    }
    bool Append(const std::vector<std::int16_t>& more) {
        const std::size_t needed = Samples.size() + more.size();
        if (needed > Samples.capacity()) {
            const std::size_t old = Samples.capacity();
            const std::size_t grown = std::max(needed, old + old / 4 + 4096);
            if (!Take((old + grown) * SAMPLE_BYTES)) return false;
            Samples.reserve(grown);
            Settle();
        }
        Samples.insert(Samples.end(), more.begin(), more.end());
        return true;
    }
    // Gives back the room left over (a header that promised more than came) when the copy at
    // the exact size fits beside it; what is kept stays taken for the sound. Returns that.
    std::size_t Finish() {
        if (Samples.capacity() > Samples.size() && Take((Samples.capacity() + Samples.size()) * SAMPLE_BYTES)) {
            Samples.shrink_to_fit();
            Settle();
        }
        if (!_begun) return 0;
        _memory->End(_taken, _taken);
        _begun = false;
        return _taken;
    }

private:
    // Holds at least `bytes`; false when the budget has not got them.
    bool Take(std::size_t bytes) {
        if (!_begun || bytes <= _taken) return true;
        if (!_memory->More(bytes - _taken)) return false;
        _taken = bytes;
        return true;
    }
    // Holds what the samples hold now, and no more.
    void Settle() {
        if (!_begun) return;
        const std::size_t holds = Samples.capacity() * SAMPLE_BYTES;
        if (_taken > holds) {
            _memory->Less(_taken - holds);
            _taken = holds;
        } else if (_taken < holds && _memory->More(holds - _taken)) {
            // Only where a vector rounds its room up past what was asked.
            _taken = holds;
        }
    }

    const media::SoundMemory* _memory;
    bool _begun = false;
    std::size_t _taken = 0;
};

// The samples the header's length gives, for `rate` and `channels`; 0 when it gives none.
std::size_t ExpectedSamples(const AVFormatContext& format, const AVStream& stream, int rate, int channels) {
    double seconds = 0;
    if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0)
        seconds = static_cast<double>(stream.duration) * av_q2d(stream.time_base);
    else if (format.duration != AV_NOPTS_VALUE && format.duration > 0)
        seconds = static_cast<double>(format.duration) / AV_TIME_BASE;
    if (!(seconds > 0)) return 0;
    return static_cast<std::size_t>(std::min(seconds, AudioClip::MAX_DECODE_SECONDS) * rate) * channels;
}

}  // namespace

bool DecodeFfmpegSound(const std::uint8_t* data, std::size_t size, int frequency, int channels,
                       const media::SoundMemory* memory, media::Sound& out, std::string& error) {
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
    auto tooLong = [&] {
        error = "the sound is longer than " + std::to_string(static_cast<int>(AudioClip::MAX_DECODE_SECONDS)) + " seconds";
        out.Refused = media::Sound::Refusal::TooLong;
        return false;
    };
    auto pastBudget = [&](std::size_t samples) {
        error = "the sound needs " + std::to_string((samples * SAMPLE_BYTES + (1 << 20) - 1) >> 20) + " MiB decoded";
        out.Refused = media::Sound::Refusal::PastBudget;
        return false;
    };
    // A header's length is a guess (an MP3's is reckoned from its first frames): it sizes the
    // first room, and what the sound really holds decides.
    const std::size_t expected =
        std::min(maxSamples, ExpectedSamples(*s.Format, *s.Format->streams[stream], outRate, outChannels));
    BudgetedSamples samples(memory);
    // A tenth of a second more for what the resampler gives back at the end.
    if (!samples.Begin(std::min(maxSamples, expected + static_cast<std::size_t>(outRate / 10) * outChannels)))
        return pastBudget(expected);
    std::vector<std::int16_t> chunk;
    auto append = [&] {
        if (samples.Samples.size() + chunk.size() > maxSamples) return tooLong();
        if (!samples.Append(chunk)) return pastBudget(samples.Samples.size() + chunk.size());
        return true;
    };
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
            chunk.clear();
            const bool ok = converter.Convert(*s.Frame, chunk, error);
            av_frame_unref(s.Frame);
            if (!ok || !append()) return false;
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
    chunk.clear();
    converter.Flush(chunk);
    if (!append()) return false;
    if (!decodedAny || samples.Samples.empty()) {
        error = "the sound has no samples";
        return false;
    }
    out.Budgeted = samples.Finish();
    out.Frequency = outRate;
    out.Channels = outChannels;
    out.Samples = std::move(samples.Samples);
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
