#pragma once

namespace engine {

// The shape of a motion over its time: how far along (0 to 1, some overshooting) a tween or
// an animation key is at a given fraction of its time.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// `t` is clamped to [0, 1]; Evaluate(e, 0) is 0 and Evaluate(e, 1) is 1 for every ease.
float Evaluate(Ease ease, float t);

}  // namespace engine
