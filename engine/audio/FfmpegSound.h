/*
 * Declares the decode and convert entries, both of which return false on failure.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/MediaLibrary.h"

// Inside the media library: its sound entries (see media::Library).
namespace engine {

// Zero or less for `frequency` or `channels` keeps the sound's own, except that more than two
// channels come out as two.
bool DecodeFfmpegSound(const std::uint8_t* data, std::size_t size, int frequency, int channels,
                       const media::SoundMemory* memory, media::Sound& out, std::string& error);
bool ConvertFfmpegSound(const std::int16_t* samples, std::size_t frames, int fromFrequency, int fromChannels,
                        int frequency, int channels, std::vector<std::int16_t>& out, std::string& error);

}  // namespace engine
