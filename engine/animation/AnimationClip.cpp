/*
 * Holds key poses per bone and reads out a pose for any clip-local time. AddTrack clamps and sorts
 * the keys once, which lets Sample treat the first and last key as bounds and search between them.
 * Play time has to go through LocalTime first, since Sample neither wraps nor clamps the time it
 * is given.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sf {
namespace {

constexpr float kMinLength = 0.001f;

} // namespace

AnimationClip::AnimationClip(std::string name, float length, bool looping, ClipInterpolation interpolation)
    : clipName(std::move(name)), clipLength(std::max(length, kMinLength)), isLooping(looping),
      interpolationMode(interpolation) {}

AnimationClip& AnimationClip::AddTrack(std::string bone, unsigned channels, std::vector<BoneKey> keys) {
    for (BoneKey& k : keys) k.time = std::clamp(k.time, 0.0f, clipLength);
    // Stable, so keys given at the same time keep their order: the earlier one ends the blend
    // before it, the later one starts the blend after it.
    std::stable_sort(keys.begin(), keys.end(), [](const BoneKey& a, const BoneKey& b) { return a.time < b.time; });
    BoneTrack track{std::move(bone), channels & kChannelAll, std::move(keys)};
    for (BoneTrack& existing : trackList) {
        if (existing.bone == track.bone) {
            existing = std::move(track);
            return *this;
        }
    }
    trackList.push_back(std::move(track));
    return *this;
}

float AnimationClip::LocalTime(float playTime) const noexcept {
    if (!isLooping) return std::clamp(playTime, 0.0f, clipLength);
    const float wrapped = std::fmod(playTime, clipLength);
    // fmod keeps the sign of its first argument: -0.5 in a 2 s clip stays -0.5 and is moved up to
    // 1.5.
    return wrapped < 0.0f ? wrapped + clipLength : wrapped;
}

float AnimationClip::Weight(float fraction) const noexcept {
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    return interpolationMode == ClipInterpolation::Smooth ? t * t * (3.0f - 2.0f * t) : t;
}

BonePose AnimationClip::Sample(size_t index, float time, const BonePose& rest) const {
    const BoneTrack& track = trackList[index];
    const std::vector<BoneKey>& keys = track.keys;
    if (keys.empty()) return rest;
    const BoneKey& first = keys.front();
    const BoneKey& last = keys.back();
    const auto blend = [&](const BoneKey& a, const BoneKey& b, float from, float span) {
        // Zero span occurs when a looping clip has its last key at the very end and its first at
        // 0; full weight on `b` avoids dividing by zero.
        const float w = span > 0.0f ? Weight((time - from) / span) : 1.0f;
        return BonePose::Masked(rest, BonePose::Blend(a.pose, b.pose, w), track.channels);
    };
    if (time < first.time) {
        if (!isLooping) return BonePose::Masked(rest, first.pose, track.channels);
        const float from = last.time - clipLength; // the last key, one loop earlier
        // With length 2 and keys at 0.5 and 1.5, `from` is -0.5 and the span 1, so time 0.25 gives
        // fraction 0.75. The branch below covers the same gap from the other side: time 1.75 gives
        // 0.25.
        return blend(last, first, from, first.time - from);
    }
    if (time >= last.time) {
        if (!isLooping) return BonePose::Masked(rest, last.pose, track.channels);
        return blend(last, first, last.time, first.time + clipLength - last.time);
    }
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const BoneKey& k) { return t < k.time; });
    // Here first.time <= time < last.time, so the search can return neither begin nor end, and
    // both neighbours exist.
    const BoneKey& b = *next;
    const BoneKey& a = *(next - 1);
    return blend(a, b, a.time, b.time - a.time);
}

} // namespace sf
