// The media library's front: the one symbol the program looks up when it opens
// libzavikom_media.so.
#include <type_traits>

#include "engine/audio/FfmpegSound.h"
#include "engine/audio/MediaLibrary.h"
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
