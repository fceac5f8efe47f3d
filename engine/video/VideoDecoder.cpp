#include "engine/video/VideoDecoder.h"

#include "engine/audio/MediaLibrary.h"

namespace engine {
namespace {

// What a video opens as without the media library: failed from the start, so the player reports
// it as it reports a file it cannot open.
class UnavailableVideo final : public VideoDecoder {
public:
    void Close() override {}
    Status GetStatus() const override { return Status::Failed; }
    std::string Error() const override { return media::UNAVAILABLE; }
    double Length() const override { return 0; }
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    std::unique_ptr<VideoFrame> TakeDue(double) override { return nullptr; }
    bool HasQueued() const override { return false; }
    double QueuedEnd() const override { return -1; }
    bool Finished() const override { return false; }
    void Seek(double) override {}
};

}  // namespace

std::shared_ptr<VideoDecoder> VideoDecoder::Start(Options options) {
    if (const media::Library* library = media::Load()) return library->StartVideo(std::move(options));
    return std::make_shared<UnavailableVideo>();
}

}  // namespace engine
