#pragma once
// A curve through keyframes with tangents, evaluated piecewise as cubic Hermite segments. Scenes
// supply curves as tuning values; a tween uses one as its ease (see Tween::SetEase), the tween's
// time fraction running from the first key to the last.

#include <initializer_list>
#include <vector>

namespace sf {

struct Keyframe {
    float time = 0; // seconds, or any unit the owner chooses
    float value = 0;
    float inTangent = 0;  // slope (value per unit of time) arriving at the key
    float outTangent = 0; // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys); // any order; sorted by time
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line, and an S-shaped ease with flat ends, between two points.
    [[nodiscard]] static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    [[nodiscard]] static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

    // Inserts keeping the keys sorted; a key at the time of an existing one replaces it.
    void AddKey(const Keyframe& key);
    [[nodiscard]] const std::vector<Keyframe>& keys() const noexcept { return curveKeys; }
    [[nodiscard]] bool empty() const noexcept { return curveKeys.empty(); }

    // Value at `time`: held at the first / last key outside their range; 0 for an empty curve.
    [[nodiscard]] float Evaluate(float time) const noexcept;
    // Value at `fraction` (0..1) of the way from the first key's time to the last's.
    [[nodiscard]] float EvaluateFraction(float fraction) const noexcept;

private:
    void Sort();
    std::vector<Keyframe> curveKeys;
};

} // namespace sf
