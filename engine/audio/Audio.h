#pragma once

namespace engine {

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
};

// The ear of the scene: one volume over every source, 0 silent to 1 full.
class AudioListener {
public:
    static float Volume();
    static void SetVolume(float volume);
};

}  // namespace engine
