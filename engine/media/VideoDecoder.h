#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioStream;

// One decoded picture, already scaled and converted for the texture (RGBA, or BGRA when asked).
struct VideoFrame {
    double Pts = 0;       // seconds from the video's start
    double Duration = 0;  // until the next picture
    std::uint64_t Serial = 0;
    // Pictures due before this one that were dropped for it, unseen.
    std::uint64_t Skipped = 0;
    std::vector<std::uint8_t> Rgba;
};

// Opens, reads and decodes one video on a thread of its own, so that neither a slow network
// nor a slow decoder ever holds up a frame. The main thread takes pictures from a short queue
// and sets the clock the sound follows; seeks are requests the thread picks up. The decoding
// itself lives in the media library (MediaLibrary.h), whose StartVideo makes one; the player
// starts it there once the library is open.
class VideoDecoder {
public:
    struct Options {
        std::string Address;
        bool Network = false;  // an http(s) address rather than a local file
        std::string CaFile;    // certificate authorities for https
        int Width = 0;         // picture size wanted; 0 for the video's own
        int Height = 0;
        // Pictures in blue, green, red, alpha order (see Texture::PixelOrder) rather than RGBA.
        bool Bgra = false;
        std::shared_ptr<AudioStream> Sound;  // null: the sound track is not decoded
    };

    enum class Status { Opening, Ready, Failed };

    // Stops the thread. It gives up network reads at once, but a name lookup cannot be cut
    // short: while the source is still opening the thread is let go and ends by itself, so the
    // main thread never waits on a slow network.
    virtual void Close() = 0;
    virtual ~VideoDecoder() = default;

    virtual Status GetStatus() const = 0;
    virtual std::string Error() const = 0;
    // Known once Ready.
    virtual double Length() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // The newest picture of the current serial due at `clock`; older ones are dropped. Null
    // when none is due yet.
    virtual std::unique_ptr<VideoFrame> TakeDue(double clock) = 0;
    // Whether a picture of the current serial is waiting, and when the last one queued ends.
    virtual bool HasQueued() const = 0;
    virtual double QueuedEnd() const = 0;
    // The decoder has put out its last picture for the current serial.
    virtual bool Finished() const = 0;

    // Asks for a jump to `seconds`; pictures from before the jump are never handed out again.
    virtual void Seek(double seconds) = 0;
    // Hands a picture back once it is shown, so that its buffer takes a later one.
    virtual void Recycle(std::unique_ptr<VideoFrame>) {}
};

}  // namespace engine
