#include "engine/time/Time.h"

namespace engine {

void Time::Advance(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    // A frame that took very long (a debugger stop, a suspended laptop) must not make game
    // time jump ahead by minutes; real time still counts it.
    const double capped = realSeconds > 0.333 ? 0.333 : realSeconds;
    _unscaledDelta = static_cast<float>(capped);
    _delta = _unscaledDelta * _timeScale;
    _gameTime += _delta;
    _realTime += realSeconds;
    ++_frame;
}

void Time::Reset() {
    _delta = _unscaledDelta = 0;
    _timeScale = 1;
    _gameTime = _realTime = 0;
    _frame = 0;
    _targetFrameRate = 60;
}

}  // namespace engine
