#pragma once
#include "engine/media/MediaLibrary.h"

// The program's side of the media library (engine/media/MediaLibrary.h): it opens
// libzavikom_media.so and lends it the log and the sound streams. It sits with the sound,
// since the streams a video's sound goes into are the mixer's.
namespace engine::media {

// Starts opening the library on a worker; later calls do nothing. Nothing has to call it:
// Load() opens the library itself when nobody did.
void StartLoading();
// The library; opens it, or waits for the opening under way. Null when the library cannot be
// opened, which is logged once as "sound and video are unavailable: ...".
const Library* Load();

// What a sound or video fails with when the library is missing.
inline constexpr const char* UNAVAILABLE = "sound and video are unavailable";

}  // namespace engine::media
