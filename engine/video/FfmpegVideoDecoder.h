#pragma once
#include <memory>

#include "engine/audio/MediaLibrary.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

// Inside the media library: VideoDecoder::Start's work.
std::shared_ptr<VideoDecoder> StartFfmpegVideo(VideoDecoder::Options options, const media::Host& host);

}  // namespace engine
