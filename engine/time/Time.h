#pragma once
#include <cstdint>

namespace engine {

// Frame clock of the app. Game time is scaled by TimeScale (0 freezes it); real time is not.
// The frame loop advances it once per frame; tests advance it by a fixed step.
class Time {
public:
    static float DeltaTime() { return _delta; }
    static float UnscaledDeltaTime() { return _unscaledDelta; }
    static double GameTime() { return _gameTime; }
    static double RealTime() { return _realTime; }
    static std::uint64_t FrameCount() { return _frame; }

    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    // Frames per second the loop aims for; 0 or less runs as fast as it can.
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Starts a new frame that took `realSeconds` since the previous one.
    static void Advance(double realSeconds);
    static void Reset();

private:
    static inline float _delta = 0, _unscaledDelta = 0, _timeScale = 1;
    static inline double _gameTime = 0, _realTime = 0;
    static inline std::uint64_t _frame = 0;
    static inline int _targetFrameRate = 60;
};

}  // namespace engine
