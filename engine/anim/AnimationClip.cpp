/*
 * Turns a short list of keys into a pose for any moment of a motion. The constructor puts the keys
 * in time order, and Sample relies on that order to find the two keys around a time and blend them
 * along the later one's curve. The ready-made motions place their keys at fractions of the
 * requested duration, so a longer one plays the same shape more slowly.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {
namespace {

// k is not clamped, so a curve that leaves the range 0 to 1 carries the pose past a or b.
Pose Mix(const Pose& a, const Pose& b, float k) {
    return {a.Offset + (b.Offset - a.Offset) * k, a.Rotation + (b.Rotation - a.Rotation) * k,
            a.Scale + (b.Scale - a.Scale) * k};
}

Keyframe Key(float time, Vec2 offset, float rotation, Vec2 scale, Ease curve) {
    return {time, {offset, rotation, scale}, curve};
}

}  // namespace

AnimationClip::AnimationClip(std::string name, std::vector<Keyframe> keys)
    : Name(std::move(name)), _keys(std::move(keys)) {
    // The stable sort keeps keys of equal time in the order given, so two of them make a jump from
    // the first to the second.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

Pose AnimationClip::Sample(float time) const {
    if (_keys.empty()) return {};
    if (time <= _keys.front().Time) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;
    // The two returns above leave only times strictly between the first and last key, so next is
    // neither the beginning nor the end and next - 1 exists.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.Time; });
    const auto& b = *next;
    const auto& a = *(next - 1);
    const float span = b.Time - a.Time;
    const float u = span > 0 ? (time - a.Time) / span : 1.0f;
    // For Jump(0.5, 0.6) at 0.18 s the keys are at 0.06 and 0.3, so u is 0.12 / 0.24 = 0.5;
    // OutQuad makes that 0.75 and the offset 0.375.
    return Mix(a.Value, b.Value, Evaluate(b.Curve, u));
}

AnimationClip AnimationClip::Jump(float height, float seconds) {
    const float s = seconds;
    return AnimationClip("jump", {
        Key(0, {}, 0, {1, 1}, Ease::Linear),
        Key(0.1f * s, {0, 0}, 0, {1.1f, 0.9f}, Ease::OutQuad),       // crouch to push off
        Key(0.5f * s, {0, height}, 0, {0.95f, 1.05f}, Ease::OutQuad),  // top of the jump
        Key(0.85f * s, {0, 0}, 0, {1.1f, 0.9f}, Ease::InQuad),          // landing squash
        Key(s, {}, 0, {1, 1}, Ease::OutQuad),
    });
}

// Two equal poses at 45% and 55% hold the bottom for a moment: from 0.36 to 0.44 s of 0.8.
AnimationClip AnimationClip::Squat(float depth, float seconds) {
    return AnimationClip("squat", {
        Key(0, {}, 0, {1, 1}, Ease::Linear),
        Key(0.45f * seconds, {0, -depth}, 0, {1.15f, 0.8f}, Ease::InOutSine),
        Key(0.55f * seconds, {0, -depth}, 0, {1.15f, 0.8f}, Ease::Linear),
        Key(seconds, {}, 0, {1, 1}, Ease::InOutSine),
    });
}

AnimationClip AnimationClip::Stretch(float amount, float seconds) {
    // The inverse keeps width times height at 1: an amount of 0.2 gives about 0.83 by 1.2.
    const float thin = 1.0f / (1.0f + amount);
    return AnimationClip("stretch", {
        Key(0, {}, 0, {1, 1}, Ease::Linear),
        Key(0.5f * seconds, {}, 0, {thin, 1.0f + amount}, Ease::InOutSine),
        Key(seconds, {}, 0, {1, 1}, Ease::InOutSine),
    });
}

AnimationClip AnimationClip::ShakeHead(float degrees, float seconds, int shakes) {
    shakes = std::max(1, shakes);
    std::vector<Keyframe> keys{Key(0, {}, 0, {1, 1}, Ease::Linear)};
    // Each shake takes two steps and the return one more: 3 shakes in 0.6 s make 7 steps of about
    // 0.086 s, with turned keys at the first six.
    const float step = seconds / (2.0f * shakes + 1);
    for (int i = 0; i < 2 * shakes; ++i)
        keys.push_back(Key(step * (i + 1), {}, (i % 2 == 0) ? degrees : -degrees, {1, 1}, Ease::InOutSine));
    keys.push_back(Key(seconds, {}, 0, {1, 1}, Ease::InOutSine));
    return AnimationClip("shake_head", std::move(keys));
}

AnimationClip AnimationClip::Breathe(float amount, float seconds) {
    return AnimationClip("breathe", {
        Key(0, {}, 0, {1, 1}, Ease::Linear),
        Key(0.5f * seconds, {}, 0, {1.0f + amount, 1.0f + amount}, Ease::InOutSine),
        Key(seconds, {}, 0, {1, 1}, Ease::InOutSine),
    });
}

}  // namespace engine
