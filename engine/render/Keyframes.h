#pragma once
// A value over normalised time [0, 1] from up to eight keys, linearly blended: colour over a
// particle's life, size over life. Fixed storage, so evaluating and copying never allocate.

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <type_traits>

namespace sf {

template <typename T> class Keyframes {
public:
    static constexpr int kMaxKeys = 8;
    struct Key {
        float time = 0.0f; // [0, 1]
        T value{};
    };

    Keyframes() : Keyframes(T{}) {}
    // One value all along.
    explicit Keyframes(const T& constant) : count(1) { keys[0] = {0.0f, constant}; }
    // Keys in any order; times clamped to [0, 1]; keys beyond the eighth are dropped.
    Keyframes(std::initializer_list<Key> list) {
        for (const Key& k : list) {
            if (count == kMaxKeys) break;
            keys[static_cast<size_t>(count++)] = {std::clamp(k.time, 0.0f, 1.0f), k.value};
        }
        if (count == 0) keys[static_cast<size_t>(count++)] = {0.0f, T{}};
        std::stable_sort(keys.begin(), keys.begin() + count,
                         [](const Key& a, const Key& b) { return a.time < b.time; });
    }
    [[nodiscard]] static Keyframes Linear(const T& from, const T& to) { return {{0.0f, from}, {1.0f, to}}; }

    // The first key's value before it, the last one's after it.
    [[nodiscard]] T Evaluate(float t) const {
        if (t <= keys[0].time) return keys[0].value;
        for (int i = 1; i < count; ++i) {
            const Key& b = keys[static_cast<size_t>(i)];
            if (t <= b.time) {
                const Key& a = keys[static_cast<size_t>(i - 1)];
                const float span = b.time - a.time;
                return Blend(a.value, b.value, span > 0.0f ? (t - a.time) / span : 1.0f);
            }
        }
        return keys[static_cast<size_t>(count - 1)].value;
    }
    [[nodiscard]] int keyCount() const noexcept { return count; }

private:
    static T Blend(const T& a, const T& b, float t) {
        if constexpr (std::is_same_v<T, Color>)
            return Color::Lerp(a, b, t);
        else
            return a + (b - a) * t;
    }

    std::array<Key, kMaxKeys> keys{};
    int count = 0;
};

using ColorGradient = Keyframes<Color>;
using FloatCurve = Keyframes<float>;

} // namespace sf
