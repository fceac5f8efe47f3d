#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"

// Plays a voice once on an object of its own, which goes away after a while: a line that
// nothing has to stop (a mat's name on its screen).
class AudioPlayer {
public:
    // At `owner`'s position; the object "audio" is destroyed after `destroy` seconds.
    static void PlayVoice(engine::GameObject& owner, std::shared_ptr<engine::AudioClip> clip, float destroy, float volume);
    // At `position`; with `ddOnLoad` the object outlives a scene load first.
    static void PlayVoice(engine::Vec2 position, std::shared_ptr<engine::AudioClip> clip, float destroy, float volume,
                          bool ddOnLoad);

    static constexpr const char* OBJECT_NAME = "audio";
};
