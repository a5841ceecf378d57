#include "engine/animation/BonePose.h"

namespace sf {

// Normalised lerp rather than slerp: between close keys the two differ by a hair, and it skips
// the acos and sines that made slerp the largest cost of a frame of figures.
BonePose BonePose::Blend(const BonePose& a, const BonePose& b, float t) {
    const Quat to = glm::dot(a.rotation, b.rotation) < 0.0f ? -b.rotation : b.rotation;
    const Quat mixed = a.rotation * (1.0f - t) + to * t;
    return {glm::mix(a.position, b.position, t), glm::normalize(mixed), glm::mix(a.scale, b.scale, t)};
}

BonePose BonePose::Masked(const BonePose& base, const BonePose& keyed, unsigned channels) {
    BonePose out = base;
    if (channels & kChannelPosition) out.position = keyed.position;
    if (channels & kChannelRotation) out.rotation = keyed.rotation;
    if (channels & kChannelScale) out.scale = keyed.scale;
    return out;
}

} // namespace sf
