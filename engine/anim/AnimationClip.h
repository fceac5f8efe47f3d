#pragma once
#include <string>
#include <vector>

#include "engine/object/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

// Where an animated object stands relative to its rest pose: an offset added to its local
// position, degrees added to its rotation, a factor on its scale.
struct Pose {
    Vec2 Offset;
    float Rotation = 0;
    Vec2 Scale{1, 1};
};

struct Keyframe {
    float Time = 0;  // seconds from the clip's start
    Pose Value;
    // How the motion eases from the previous key into this one.
    Ease Curve = Ease::Linear;
};

// A short motion made of keys, defined in code. Between two keys the pose is interpolated
// along the later key's curve; before the first key it holds the first, after the last the
// last.
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, std::vector<Keyframe> keys);

    std::string Name;
    const std::vector<Keyframe>& Keys() const { return _keys; }
    float Length() const { return _keys.empty() ? 0.0f : _keys.back().Time; }
    Pose Sample(float time) const;

    // Ready-made motions for the animals; each starts and ends on the rest pose.
    // Up by `height` and down again, squashing a little on landing.
    static AnimationClip Jump(float height = 0.5f, float seconds = 0.6f);
    // Down by `depth` with the body flattened, then back up.
    static AnimationClip Squat(float depth = 0.2f, float seconds = 0.8f);
    // Taller and thinner by `amount` (0.2 = a fifth), then back.
    static AnimationClip Stretch(float amount = 0.2f, float seconds = 0.8f);
    // Turns `degrees` left and right `shakes` times: a "no".
    static AnimationClip ShakeHead(float degrees = 12, float seconds = 0.6f, int shakes = 3);
    // A slow rise and fall of the scale, for idling.
    static AnimationClip Breathe(float amount = 0.03f, float seconds = 2.0f);

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
