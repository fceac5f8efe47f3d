#pragma once
#include <memory>
#include <string>

#include "engine/media/MediaLibrary.h"
#include "engine/media/VideoDecoder.h"

namespace engine {

// Inside the media library: VideoDecoder::Start's work.
std::shared_ptr<VideoDecoder> StartFfmpegVideo(VideoDecoder::Options options, const media::Host& host);
// Inside the media library: the length, picture size and frame rate of a local video file.
bool ProbeFfmpegVideo(const std::string& path, double& length, int& width, int& height, double& frameRate,
                      std::string& error);

}  // namespace engine
