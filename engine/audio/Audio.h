#pragma once

namespace engine {

// What a sound is for, so that the app can quiet one kind at once: the menu's music, the spoken
// tips and requests of the animals, and the clicks and jingles of the screens and games.
enum class SoundGroup { Music, Voice, Effects };
inline constexpr int SOUND_GROUP_COUNT = 3;

// The sound device. Without one (headless runs, CI, a machine without a sound card) the app
// goes on silently: clips still know their lengths and sources still report playing for as
// long as a device would play them, so timed sequences behave the same.
class Audio {
public:
    // Opens the default device, unless `headless`; true when one is open. Failing to open one
    // is logged, not fatal.
    static bool Init(bool headless);
    static void Shutdown();
    static bool HasDevice();
    // The device's sample rate; 0 without a device.
    static int DeviceFrequency();

    // Pauses every sound of `group` now, the main clips and the one-shots of its sources, and
    // keeps it paused: a sound of the group that starts before ResumeGroup starts paused. This
    // pause is apart from a source's own Pause: resuming the group leaves a source that was
    // paused by itself paused, and UnPause on a source does not lift its group's pause.
    static void PauseGroup(SoundGroup group);
    static void ResumeGroup(SoundGroup group);
    static bool GroupPaused(SoundGroup group);
    // 0 silent to 1 full, multiplied into the volume of every source of `group`; it takes
    // effect at once on what plays.
    static void SetGroupVolume(SoundGroup group, float volume);
    static float GroupVolume(SoundGroup group);
    // Every group resumed and at full volume again; between tests.
    static void ResetGroups();
};

// The ear of the scene: one volume over every source, 0 silent to 1 full.
class AudioListener {
public:
    static float Volume();
    static void SetVolume(float volume);
};

}  // namespace engine
