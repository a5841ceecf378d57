#pragma once
// A named motion of a rig: per bone, key poses over time, played once or looped. Bones are
// named, not indexed, so one clip drives every figure that has bones of those names.

#include "engine/animation/BonePose.h"

#include <string>
#include <string_view>
#include <vector>

namespace sf {

enum class ClipInterpolation {
    Smooth, // ease in and out of every key: few keys still look soft
    Linear, // straight between keys: for densely sampled motion
};

struct BoneKey {
    float time = 0.0f; // seconds from the clip's start, in [0, length]
    BonePose pose;
};

struct BoneTrack {
    std::string bone;
    unsigned channels = kChannelRotation; // BoneChannel bits
    std::vector<BoneKey> keys;            // sorted by time
};

class AnimationClip {
public:
    // `length` in seconds, > 0 (a shorter one is raised to a millisecond).
    AnimationClip(std::string name, float length, bool looping,
                  ClipInterpolation interpolation = ClipInterpolation::Smooth);

    // Keys in any order, times clamped to [0, length]. A second track for one bone replaces it.
    AnimationClip& AddTrack(std::string bone, unsigned channels, std::vector<BoneKey> keys);

    [[nodiscard]] const std::string& name() const noexcept { return clipName; }
    [[nodiscard]] float length() const noexcept { return clipLength; }
    [[nodiscard]] bool looping() const noexcept { return isLooping; }
    [[nodiscard]] const std::vector<BoneTrack>& tracks() const noexcept { return trackList; }

    // Where in the clip `playTime` seconds of play fall: wrapped when looping, else held at the ends.
    [[nodiscard]] float LocalTime(float playTime) const noexcept;
    // Track `index` at clip-local `time`; the channels it does not key come from `rest`. A looping
    // clip blends from its last key back into its first across the wrap.
    [[nodiscard]] BonePose Sample(size_t index, float time, const BonePose& rest) const;

private:
    [[nodiscard]] float Weight(float fraction) const noexcept;

    std::string clipName;
    float clipLength;
    bool isLooping;
    ClipInterpolation interpolationMode;
    std::vector<BoneTrack> trackList;
};

} // namespace sf
