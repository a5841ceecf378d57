/*
 * Keeps keyframes in time order and evaluates the cubic between the two keys around a time. The
 * constructors sort and AddKey inserts in place, so Evaluate can binary search without checking
 * the order.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>

namespace sf {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : curveKeys(keys) {
    Sort();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : curveKeys(std::move(keys)) {
    Sort();
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    // Two points at the same time have no slope; 0 avoids the division.
    const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
    return {{time0, value0, slope, slope}, {time1, value1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    return {{time0, value0, 0, 0}, {time1, value1, 0, 0}};
}

void AnimationCurve::Sort() {
    // Stable, so keys that share a time keep the order they were given in; sorting does not merge
    // them.
    std::stable_sort(curveKeys.begin(), curveKeys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(curveKeys.begin(), curveKeys.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    if (at != curveKeys.end() && at->time == key.time)
        *at = key;
    else
        curveKeys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const noexcept {
    if (curveKeys.empty()) return 0.0f;
    // The negated test also catches NaN. Past both tests `time` lies strictly inside the range, so
    // `next` has a key before it and is not the end.
    if (!(time > curveKeys.front().time)) return curveKeys.front().value;
    if (time >= curveKeys.back().time) return curveKeys.back().value;
    // First key after `time`; the segment runs from the key before it.
    const auto next = std::upper_bound(curveKeys.begin(), curveKeys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float span = k1.time - k0.time;
    const float s = (time - k0.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per unit of time, so `span` scales them to s. Linear(0, 0, 2, 10) at 1: s =
    // 0.5, and 1.25 + 5 - 1.25 = 5.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

float AnimationCurve::EvaluateFraction(float fraction) const noexcept {
    if (curveKeys.empty()) return 0.0f;
    const float first = curveKeys.front().time, last = curveKeys.back().time;
    return Evaluate(first + (last - first) * fraction);
}

} // namespace sf
