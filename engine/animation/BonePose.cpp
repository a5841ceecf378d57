#include "engine/animation/BonePose.h"

namespace sf {

BonePose BonePose::Blend(const BonePose& a, const BonePose& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t), glm::mix(a.scale, b.scale, t)};
}

BonePose BonePose::Masked(const BonePose& base, const BonePose& keyed, unsigned channels) {
    BonePose out = base;
    if (channels & kChannelPosition) out.position = keyed.position;
    if (channels & kChannelRotation) out.rotation = keyed.rotation;
    if (channels & kChannelScale) out.scale = keyed.scale;
    return out;
}

} // namespace sf
