// The media library's front: the one symbol the program looks up when it opens
// libzavikom_media.so. It gathers the sound's entries and the video's, so it sits with the
// video, which builds on the sound.
#include <type_traits>

#include "engine/audio/FfmpegSound.h"
#include "engine/media/MediaLibrary.h"
#include "engine/video/FfmpegVideoDecoder.h"

namespace engine {
namespace {

const media::Host* TheHost = nullptr;

std::shared_ptr<VideoDecoder> StartVideo(VideoDecoder::Options options) {
    return StartFfmpegVideo(std::move(options), *TheHost);
}

constexpr media::Library LIBRARY = {DecodeFfmpegSound, ConvertFfmpegSound, StartVideo, ProbeFfmpegVideo};

}  // namespace
}  // namespace engine

extern "C" __attribute__((visibility("default"))) const engine::media::Library* ZavikomMediaLibrary(
    int version, const engine::media::Host* host) {
    if (version != engine::media::VERSION || !host) return nullptr;
    engine::TheHost = host;
    return &engine::LIBRARY;
}
static_assert(std::is_same_v<decltype(&ZavikomMediaLibrary), engine::media::EntryPoint>);
