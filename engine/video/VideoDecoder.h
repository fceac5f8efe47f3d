#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace engine {

class AudioStream;

// One decoded picture, already scaled and converted for the texture.
struct VideoFrame {
    double Pts = 0;       // seconds from the video's start
    double Duration = 0;  // until the next picture
    std::uint64_t Serial = 0;
    std::vector<std::uint8_t> Rgba;
};

// Opens, reads and decodes one video on a thread of its own, so that neither a slow network
// nor a slow decoder ever holds up a frame. The main thread takes pictures from a short queue
// and sets the clock the sound follows; seeks are requests the thread picks up.
class VideoDecoder : public std::enable_shared_from_this<VideoDecoder> {
public:
    struct Options {
        std::string Address;
        bool Network = false;  // an http(s) address rather than a local file
        std::string CaFile;    // certificate authorities for https
        int Width = 0;         // picture size wanted; 0 for the video's own
        int Height = 0;
        std::shared_ptr<AudioStream> Sound;  // null: the sound track is not decoded
    };

    enum class Status { Opening, Ready, Failed };

    // Starts opening `options.Address` on the decoder's own thread.
    static std::shared_ptr<VideoDecoder> Start(Options options);
    // Stops the thread. It gives up network reads at once, but a name lookup cannot be cut
    // short: while the source is still opening the thread is let go and ends by itself, so the
    // main thread never waits on a slow network.
    void Close();
    explicit VideoDecoder(Options options);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    Status GetStatus() const { return _status.load(); }
    std::string Error() const;
    // Known once Ready.
    double Length() const { return _length; }
    int Width() const { return _outWidth; }
    int Height() const { return _outHeight; }

    // The newest picture of the current serial due at `clock`; older ones are dropped. Null
    // when none is due yet.
    std::unique_ptr<VideoFrame> TakeDue(double clock);
    // Whether a picture of the current serial is waiting, and when the last one queued ends.
    bool HasQueued() const;
    double QueuedEnd() const;
    // The decoder has put out its last picture for the current serial.
    bool Finished() const;

    // Asks for a jump to `seconds`; pictures from before the jump are never handed out again.
    void Seek(double seconds);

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

    struct Ffmpeg;
    Options _options;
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
    bool _finished = false;  // for _serial
    bool _seekPending = false;
    double _seekTo = 0;
    std::thread _thread;
};

}  // namespace engine
