#pragma once
// The local placement of one bone: what a clip key holds and what an animator writes.

#include "engine/core/Math.h"

namespace sf {

// Which parts of a pose a track keys; the others keep the bone's rest values.
enum BoneChannel : unsigned {
    kChannelPosition = 1u << 0,
    kChannelRotation = 1u << 1,
    kChannelScale = 1u << 2,
    kChannelAll = kChannelPosition | kChannelRotation | kChannelScale,
};

struct BonePose {
    Vec3 position{0.0f};
    Quat rotation = kIdentityRotation;
    Vec3 scale{1.0f};

    // `t` in [0, 1]: 0 gives `a`, 1 gives `b`; rotations take the short way round (normalised lerp).
    [[nodiscard]] static BonePose Blend(const BonePose& a, const BonePose& b, float t);
    // `base` with the channels in `channels` taken from `keyed`.
    [[nodiscard]] static BonePose Masked(const BonePose& base, const BonePose& keyed, unsigned channels);
};

} // namespace sf
