#include "engine/video/FfmpegVideoDecoder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/audio/AudioStream.h"
#include "engine/audio/PcmConverter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {
namespace {

// Pictures decoded ahead of the clock: enough to ride out a slow frame, few enough that a
// full-screen video does not hold hundreds of megabytes.
constexpr std::size_t MAX_FRAMES = 6;
// Sound decoded ahead, in seconds.
constexpr double SOUND_AHEAD = 0.5;
// Compressed data read ahead of the decoders.
constexpr std::size_t MAX_PACKET_BYTES = std::size_t(24) << 20;
constexpr int MAX_SIDE = 4096;
// A server that sends nothing for this long has failed (FFmpeg counts microseconds).
constexpr const char* NETWORK_TIMEOUT_US = "15000000";

struct Ffmpeg {
    AVFormatContext* Format = nullptr;
    AVCodecContext* Video = nullptr;
    AVCodecContext* Audio = nullptr;
    int VideoIndex = -1, AudioIndex = -1;
    AVRational VideoBase{1, 1}, AudioBase{1, 1};
    double Start = 0;  // the video track's first timestamp, in seconds: time 0 of the player
    double FrameDuration = 1.0 / 25;
    SwsContext* Scaler = nullptr;
    PcmConverter Pcm;
    AVFrame* Frame = nullptr;
    AVPacket* Packet = nullptr;
    std::deque<AVPacket*> VideoPackets, AudioPackets;  // a null packet marks the end
    std::size_t PacketBytes = 0;
    bool ReadEnded = false, VideoEnded = false, AudioEnded = false;
    double DropUntil = -1;  // after a seek: what ends before this is skipped
    std::uint64_t Serial = 0;  // the serial of the pictures being decoded
    std::vector<std::int16_t> Samples;

    AVPacket* Pop(std::deque<AVPacket*>& queue) {
        AVPacket* p = queue.front();
        queue.pop_front();
        if (p) PacketBytes -= static_cast<std::size_t>(p->size);
        return p;
    }

    void ClearPackets() {
        for (auto* queue : {&VideoPackets, &AudioPackets}) {
            for (AVPacket* p : *queue) av_packet_free(&p);
            queue->clear();
        }
        PacketBytes = 0;
    }

    ~Ffmpeg() {
        ClearPackets();
        sws_freeContext(Scaler);
        av_frame_free(&Frame);
        av_packet_free(&Packet);
        avcodec_free_context(&Video);
        avcodec_free_context(&Audio);
        avformat_close_input(&Format);
    }
};

// The decoder behind VideoDecoder, inside the media library.
class FfmpegVideoDecoder final : public VideoDecoder {
public:
    static std::shared_ptr<VideoDecoder> Start(Options options, const media::Host& host);
    FfmpegVideoDecoder(Options options, const media::Host& host);
    ~FfmpegVideoDecoder() override;
    FfmpegVideoDecoder(const FfmpegVideoDecoder&) = delete;
    FfmpegVideoDecoder& operator=(const FfmpegVideoDecoder&) = delete;

    void Close() override;
    Status GetStatus() const override { return _status.load(); }
    std::string Error() const override;
    double Length() const override { return _length; }
    int Width() const override { return _outWidth; }
    int Height() const override { return _outHeight; }
    std::unique_ptr<VideoFrame> TakeDue(double clock) override;
    bool HasQueued() const override;
    double QueuedEnd() const override;
    bool Finished() const override;
    void Seek(double seconds) override;
    void Recycle(std::unique_ptr<VideoFrame> frame) override;

private:
    // The decoder's thread: Open, then Loop until stopped.
    void Run();
    bool Open();
    bool OpenInput();
    bool OpenPicture();
    void OpenSound();
    bool Fail(const std::string& why);
    static int Interrupt(void* self);

    // One turn of Loop does one of these: decode a packet of sound, decode a packet of
    // picture, read a packet, or wait.
    void Loop();
    std::size_t HandleSeek();
    void SeekTo(double target);
    bool WantsSound() const;
    bool WantsPicture(std::size_t queuedPictures) const;
    bool CanRead() const;
    void DecodeAudio();
    void DecodeVideo();
    void ReadPacket();
    void WaitForWork();
    void Decode(AVCodecContext* codec, AVPacket* packet);
    void QueuePicture(const AVFrame& frame);
    void QueueSound(const AVFrame& frame);
    void KeepSpare(std::unique_ptr<VideoFrame> frame);
    std::unique_ptr<VideoFrame> TakeSpare();

    Options _options;
    const media::Host& _host;
    std::unique_ptr<Ffmpeg> _ff;

    std::atomic<Status> _status{Status::Opening};
    std::atomic<bool> _stop{false};
    std::atomic<std::uint64_t> _serial{0};
    double _length = 0;
    int _outWidth = 0, _outHeight = 0;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::string _error;
    std::deque<std::unique_ptr<VideoFrame>> _frames;
    // Pictures handed back or dropped, whose buffers take the next ones.
    std::vector<std::unique_ptr<VideoFrame>> _spare;
    bool _finished = false;  // for _serial
    bool _seekPending = false;
    double _seekTo = 0;
    std::thread _thread;
};

}  // namespace

std::shared_ptr<VideoDecoder> StartFfmpegVideo(VideoDecoder::Options options, const media::Host& host) {
    return FfmpegVideoDecoder::Start(std::move(options), host);
}

bool ProbeFfmpegVideo(const std::string& path, double& length, int& width, int& height, double& frameRate,
                      std::string& error) {
    QuietFfmpegLog();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* format = nullptr;
    // The prefix keeps a path that looks like "proto:..." from being taken as one.
    const std::string address = "file:" + path;
    int rc = avformat_open_input(&format, address.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0) {
        error = "cannot open the video: " + AvErrorText(rc);
        return false;
    }
    bool ok = false;
    if ((rc = avformat_find_stream_info(format, nullptr)) < 0) {
        error = "cannot read the video: " + AvErrorText(rc);
    } else if (const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0); index < 0) {
        error = "no picture track in the video";
    } else {
        const AVStream* vs = format->streams[index];
        length = format->duration > 0 ? static_cast<double>(format->duration) / AV_TIME_BASE
                 : vs->duration > 0  ? vs->duration * av_q2d(vs->time_base)
                                     : 0;
        width = vs->codecpar->width;
        height = vs->codecpar->height;
        const AVRational rate = vs->avg_frame_rate.num > 0 ? vs->avg_frame_rate : vs->r_frame_rate;
        frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
        ok = true;
    }
    avformat_close_input(&format);
    return ok;
}

std::shared_ptr<VideoDecoder> FfmpegVideoDecoder::Start(Options options, const media::Host& host) {
    auto decoder = std::make_shared<FfmpegVideoDecoder>(std::move(options), host);
    // The thread holds the decoder too, so a thread that was let go still has it to finish with.
    decoder->_thread = std::thread([self = decoder] { self->Run(); });
    return decoder;
}

FfmpegVideoDecoder::FfmpegVideoDecoder(Options options, const media::Host& host)
    : _options(std::move(options)), _host(host), _ff(std::make_unique<Ffmpeg>()) {}

void FfmpegVideoDecoder::Close() {
    _stop = true;
    _wake.notify_all();
    if (!_thread.joinable()) return;
    if (_status.load() == Status::Opening)
        _thread.detach();
    else
        _thread.join();
}

FfmpegVideoDecoder::~FfmpegVideoDecoder() {
    _stop = true;
    if (_thread.joinable()) {
        if (_thread.get_id() == std::this_thread::get_id())
            _thread.detach();
        else
            _thread.join();
    }
}

std::string FfmpegVideoDecoder::Error() const {
    std::lock_guard lock(_mutex);
    return _error;
}

int FfmpegVideoDecoder::Interrupt(void* self) { return static_cast<FfmpegVideoDecoder*>(self)->_stop.load() ? 1 : 0; }

void FfmpegVideoDecoder::Run() {
    if (!Open()) {
        _status = Status::Failed;
        return;
    }
    _status = Status::Ready;
    Loop();
}

bool FfmpegVideoDecoder::Open() {
    QuietFfmpegLog();
    if (!OpenInput() || !OpenPicture()) return false;
    if (_options.Sound) OpenSound();
    Ffmpeg& f = *_ff;
    const AVStream* vs = f.Format->streams[f.VideoIndex];
    if (f.Format->duration > 0)
        _length = static_cast<double>(f.Format->duration) / AV_TIME_BASE;
    else if (vs->duration > 0)
        _length = vs->duration * av_q2d(vs->time_base);
    _outWidth = _options.Width > 0 ? std::min(_options.Width, MAX_SIDE) : std::min(f.Video->width, MAX_SIDE);
    _outHeight = _options.Height > 0 ? std::min(_options.Height, MAX_SIDE) : std::min(f.Video->height, MAX_SIDE);
    f.Frame = av_frame_alloc();
    f.Packet = av_packet_alloc();
    return f.Frame && f.Packet ? true : Fail("out of memory");
}

bool FfmpegVideoDecoder::Fail(const std::string& why) {
    std::lock_guard lock(_mutex);
    _error = why;
    return false;
}

bool FfmpegVideoDecoder::OpenInput() {
    Ffmpeg& f = *_ff;
    AVDictionary* options = nullptr;
    std::string address;
    if (_options.Network) {
        // Addresses come from server data: the web and what it runs on, nothing else, so a
        // playlist or a redirect cannot reach local files or other protocols.
        av_dict_set(&options, "protocol_whitelist", "http,https,tcp,tls", 0);
        av_dict_set(&options, "tls_verify", "1", 0);
        if (!_options.CaFile.empty()) av_dict_set(&options, "ca_file", _options.CaFile.c_str(), 0);
        av_dict_set(&options, "rw_timeout", NETWORK_TIMEOUT_US, 0);
        av_dict_set(&options, "user_agent", "Zavikom", 0);
        address = _options.Address;
    } else {
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        // The prefix keeps a path that looks like "proto:..." from being taken as one.
        address = "file:" + _options.Address;
    }
    f.Format = avformat_alloc_context();
    if (!f.Format) {
        av_dict_free(&options);
        return Fail("out of memory");
    }
    f.Format->interrupt_callback = {&FfmpegVideoDecoder::Interrupt, this};
    int rc = avformat_open_input(&f.Format, address.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0) return Fail("cannot open the video: " + AvErrorText(rc));
    if ((rc = avformat_find_stream_info(f.Format, nullptr)) < 0) return Fail("cannot read the video: " + AvErrorText(rc));
    return true;
}

bool FfmpegVideoDecoder::OpenPicture() {
    Ffmpeg& f = *_ff;
    const AVCodec* videoCodec = nullptr;
    f.VideoIndex = av_find_best_stream(f.Format, AVMEDIA_TYPE_VIDEO, -1, -1, &videoCodec, 0);
    if (f.VideoIndex < 0 || !videoCodec) return Fail("no picture track in the video");
    AVStream* vs = f.Format->streams[f.VideoIndex];
    f.Video = avcodec_alloc_context3(videoCodec);
    if (!f.Video || avcodec_parameters_to_context(f.Video, vs->codecpar) < 0) return Fail("cannot decode the picture");
    f.Video->thread_count = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    if (const int rc = avcodec_open2(f.Video, videoCodec, nullptr); rc < 0)
        return Fail("cannot decode the picture: " + AvErrorText(rc));
    if (f.Video->width <= 0 || f.Video->height <= 0 || f.Video->width > MAX_SIDE * 2 || f.Video->height > MAX_SIDE * 2)
        return Fail("the picture has an unusable size");
    f.VideoBase = vs->time_base;
    f.Start = vs->start_time != AV_NOPTS_VALUE ? vs->start_time * av_q2d(vs->time_base) : 0;
    const AVRational rate = vs->avg_frame_rate.num > 0 ? vs->avg_frame_rate : vs->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) f.FrameDuration = av_q2d(av_inv_q(rate));
    return true;
}

// A sound track that cannot be decoded is left out; the picture plays on without it.
void FfmpegVideoDecoder::OpenSound() {
    Ffmpeg& f = *_ff;
    const AVCodec* audioCodec = nullptr;
    f.AudioIndex = av_find_best_stream(f.Format, AVMEDIA_TYPE_AUDIO, -1, f.VideoIndex, &audioCodec, 0);
    if (f.AudioIndex < 0 || !audioCodec) return;
    f.Audio = avcodec_alloc_context3(audioCodec);
    std::string error;
    if (!f.Audio || avcodec_parameters_to_context(f.Audio, f.Format->streams[f.AudioIndex]->codecpar) < 0 ||
        avcodec_open2(f.Audio, audioCodec, nullptr) < 0 ||
        !f.Pcm.Open(f.Audio->ch_layout, f.Audio->sample_fmt, f.Audio->sample_rate, _options.Sound->Channels(),
                    _options.Sound->Frequency(), error)) {
        _host.LogError("Video: cannot decode the sound of " + _options.Address + ": " + error);
        avcodec_free_context(&f.Audio);
        f.AudioIndex = -1;
        return;
    }
    f.AudioBase = f.Format->streams[f.AudioIndex]->time_base;
}

std::unique_ptr<VideoFrame> FfmpegVideoDecoder::TakeDue(double clock) {
    std::lock_guard lock(_mutex);
    std::unique_ptr<VideoFrame> due;
    std::uint64_t skipped = 0;
    while (!_frames.empty() && _frames.front()->Pts <= clock + 1e-4) {
        if (due) {
            ++skipped;
            KeepSpare(std::move(due));
        }
        due = std::move(_frames.front());
        _frames.pop_front();
    }
    if (due) {
        due->Skipped = skipped;
        _wake.notify_all();
    }
    return due;
}

void FfmpegVideoDecoder::Recycle(std::unique_ptr<VideoFrame> frame) {
    std::lock_guard lock(_mutex);
    KeepSpare(std::move(frame));
}

// Under the lock.
void FfmpegVideoDecoder::KeepSpare(std::unique_ptr<VideoFrame> frame) {
    if (frame && _spare.size() < MAX_FRAMES + 2) _spare.push_back(std::move(frame));
}

// A buffer for the next picture: a spare one, or a new one while there are not enough yet.
std::unique_ptr<VideoFrame> FfmpegVideoDecoder::TakeSpare() {
    std::lock_guard lock(_mutex);
    if (_spare.empty()) return std::make_unique<VideoFrame>();
    auto frame = std::move(_spare.back());
    _spare.pop_back();
    return frame;
}

bool FfmpegVideoDecoder::HasQueued() const {
    std::lock_guard lock(_mutex);
    return !_frames.empty();
}

double FfmpegVideoDecoder::QueuedEnd() const {
    std::lock_guard lock(_mutex);
    return _frames.empty() ? -1 : _frames.back()->Pts + _frames.back()->Duration;
}

bool FfmpegVideoDecoder::Finished() const {
    std::lock_guard lock(_mutex);
    return _finished;
}

void FfmpegVideoDecoder::Seek(double seconds) {
    std::lock_guard lock(_mutex);
    ++_serial;
    for (auto& frame : _frames) KeepSpare(std::move(frame));
    _frames.clear();
    _finished = false;
    _seekPending = true;
    _seekTo = std::max(0.0, seconds);
    _wake.notify_all();
}

void FfmpegVideoDecoder::Loop() {
    _ff->Serial = _serial.load();
    while (!_stop) {
        const std::size_t queuedPictures = HandleSeek();
        if (WantsSound())
            DecodeAudio();
        else if (WantsPicture(queuedPictures))
            DecodeVideo();
        else if (CanRead())
            ReadPacket();
        else
            WaitForWork();
    }
}

// Makes the jump asked for since the last turn, if any, and tells how many pictures wait for
// the clock. Both are read under one lock, so the queue a seek emptied is seen empty.
std::size_t FfmpegVideoDecoder::HandleSeek() {
    bool seek = false;
    double target = 0;
    std::size_t queuedPictures = 0;
    {
        std::lock_guard lock(_mutex);
        if (_seekPending) {
            _seekPending = false;
            seek = true;
            target = _seekTo;
            _ff->Serial = _serial.load();
        }
        queuedPictures = _frames.size();
    }
    if (!seek) return queuedPictures;
    SeekTo(target);
    return 0;
}

void FfmpegVideoDecoder::SeekTo(double target) {
    Ffmpeg& f = *_ff;
    const auto ts = static_cast<std::int64_t>((target + f.Start) * AV_TIME_BASE);
    if (avformat_seek_file(f.Format, -1, INT64_MIN, ts, ts, 0) < 0) av_seek_frame(f.Format, -1, ts, AVSEEK_FLAG_BACKWARD);
    f.ClearPackets();
    avcodec_flush_buffers(f.Video);
    if (f.Audio) avcodec_flush_buffers(f.Audio);
    f.Pcm.Reset();
    if (_options.Sound) _host.ClearSound(*_options.Sound);
    f.ReadEnded = f.VideoEnded = f.AudioEnded = false;
    f.DropUntil = target;
}

// Sound first: a gap in it is heard, a picture shown late is hardly seen.
bool FfmpegVideoDecoder::WantsSound() const {
    const Ffmpeg& f = *_ff;
    return f.Audio && !f.AudioEnded && !f.AudioPackets.empty() && _host.BufferedSound(*_options.Sound) < SOUND_AHEAD;
}

bool FfmpegVideoDecoder::WantsPicture(std::size_t queuedPictures) const {
    const Ffmpeg& f = *_ff;
    return !f.VideoEnded && !f.VideoPackets.empty() && queuedPictures < MAX_FRAMES;
}

bool FfmpegVideoDecoder::CanRead() const { return !_ff->ReadEnded && _ff->PacketBytes < MAX_PACKET_BYTES; }

void FfmpegVideoDecoder::DecodeAudio() {
    Ffmpeg& f = *_ff;
    AVPacket* p = f.Pop(f.AudioPackets);
    Decode(f.Audio, p);
    if (!p) f.AudioEnded = true;
    av_packet_free(&p);
}

void FfmpegVideoDecoder::DecodeVideo() {
    Ffmpeg& f = *_ff;
    AVPacket* p = f.Pop(f.VideoPackets);
    Decode(f.Video, p);
    if (!p) {
        f.VideoEnded = true;
        std::lock_guard lock(_mutex);
        if (f.Serial == _serial.load()) _finished = true;
    }
    av_packet_free(&p);
}

// Reads one packet into the queue of its track; at the end of the input each queue gets the
// null packet that drains its decoder.
void FfmpegVideoDecoder::ReadPacket() {
    Ffmpeg& f = *_ff;
    const int rc = av_read_frame(f.Format, f.Packet);
    if (rc < 0) {
        if (_stop) return;
        if (rc != AVERROR_EOF) _host.LogError("Video: reading " + _options.Address + " stopped: " + AvErrorText(rc));
        f.ReadEnded = true;
        f.VideoPackets.push_back(nullptr);
        if (f.Audio) f.AudioPackets.push_back(nullptr);
        return;
    }
    if (f.Packet->stream_index == f.VideoIndex || (f.Audio && f.Packet->stream_index == f.AudioIndex)) {
        AVPacket* copy = av_packet_clone(f.Packet);
        if (copy) {
            f.PacketBytes += static_cast<std::size_t>(copy->size);
            (copy->stream_index == f.VideoIndex ? f.VideoPackets : f.AudioPackets).push_back(copy);
        }
    }
    av_packet_unref(f.Packet);
}

// Waiting for the clock to take pictures, the device to take sound, or a seek.
void FfmpegVideoDecoder::WaitForWork() {
    std::unique_lock lock(_mutex);
    _wake.wait_for(lock, std::chrono::milliseconds(10), [this] { return _stop.load() || _seekPending; });
}

// Sends one packet (null: the end) to a decoder and hands on every frame that comes out.
void FfmpegVideoDecoder::Decode(AVCodecContext* codec, AVPacket* packet) {
    Ffmpeg& f = *_ff;
    const int sent = avcodec_send_packet(codec, packet);
    if (sent < 0 && sent != AVERROR_EOF && packet) return;
    for (;;) {
        const int rc = avcodec_receive_frame(codec, f.Frame);
        if (rc < 0) return;  // wants more input, or the end
        if (codec == f.Video)
            QueuePicture(*f.Frame);
        else
            QueueSound(*f.Frame);
        av_frame_unref(f.Frame);
    }
}

// Scales the picture for the texture and queues it, unless a seek made it stale.
void FfmpegVideoDecoder::QueuePicture(const AVFrame& frame) {
    Ffmpeg& f = *_ff;
    const std::int64_t ts = frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
    const double pts = ts != AV_NOPTS_VALUE ? ts * av_q2d(f.VideoBase) - f.Start : 0;
    const double duration = frame.pkt_duration > 0 ? frame.pkt_duration * av_q2d(f.VideoBase) : f.FrameDuration;
    if (f.DropUntil >= 0 && pts + duration <= f.DropUntil + 1e-4) return;
    f.Scaler = sws_getCachedContext(f.Scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), _outWidth,
                                    _outHeight, _options.Bgra ? AV_PIX_FMT_BGRA : AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr,
                                    nullptr, nullptr);
    if (!f.Scaler) return;
    auto out = TakeSpare();
    out->Pts = std::max(0.0, pts);
    out->Duration = duration;
    out->Serial = f.Serial;
    out->Skipped = 0;
    out->Rgba.resize(static_cast<std::size_t>(_outWidth) * _outHeight * 4);
    std::uint8_t* dst[4] = {out->Rgba.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {_outWidth * 4, 0, 0, 0};
    sws_scale(f.Scaler, frame.data, frame.linesize, 0, frame.height, dst, dstStride);
    std::lock_guard lock(_mutex);
    if (f.Serial == _serial.load())
        _frames.push_back(std::move(out));
    else
        KeepSpare(std::move(out));
}

// Converts the sound for the device and hands it on, less what lies before a seek's target.
void FfmpegVideoDecoder::QueueSound(const AVFrame& frame) {
    Ffmpeg& f = *_ff;
    f.Samples.clear();
    std::string error;
    if (!f.Pcm.Convert(frame, f.Samples, error)) return;
    const std::int64_t ts = frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
    double pts = ts != AV_NOPTS_VALUE ? ts * av_q2d(f.AudioBase) - f.Start : 0;
    const int channels = f.Pcm.OutChannels();
    std::size_t frames = f.Samples.size() / channels;
    std::size_t skip = 0;
    if (f.DropUntil >= 0 && pts < f.DropUntil) {
        skip = std::min(frames, static_cast<std::size_t>((f.DropUntil - pts) * f.Pcm.OutRate()));
        pts += static_cast<double>(skip) / f.Pcm.OutRate();
    }
    if (skip < frames) _host.PushSound(*_options.Sound, f.Samples.data() + skip * channels, frames - skip, pts);
}

}  // namespace engine
