#pragma once
#include <memory>
#include <string>

#include "engine/media/MediaLibrary.h"
#include "engine/media/VideoDecoder.h"

namespace engine {

// Inside the media library: its StartVideo entry, a decoder on a thread of its own.
std::shared_ptr<VideoDecoder> StartFfmpegVideo(VideoDecoder::Options options, const media::Host& host);
// Inside the media library: the length, picture size and frame rate of a local video file.
bool ProbeFfmpegVideo(const std::string& path, double& length, int& width, int& height, double& frameRate,
                      std::string& error);

}  // namespace engine
