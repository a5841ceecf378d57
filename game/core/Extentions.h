#pragma once
// Formatting and small helpers shared across the game.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/Ease.h"

namespace sf {
class Transform;
}

namespace sf::game {

class Extentions {
public:
    // Below 1000 the plain integer; otherwise divided by 1 000, 1 000 000 or 1 000 000 000 and
    // written with `format` ("" is the shortest form that reads back, "0.0" one decimal, ...)
    // followed by "K", "M" or "B".
    [[nodiscard]] static std::string ToStringShortenedNumber(int number, std::string_view format = "");
    // The same, but numbers below 1000 are written with `format` too.
    [[nodiscard]] static std::string ToStringShortenedNumber(float number, std::string_view format = "");
    // "59", "01:05", "1:00:05".
    [[nodiscard]] static std::string ToStringTime(int seconds);
    // A float written with a numeric format: "" shortest round-trip, "0" whole, "0.0", "0.##", ...
    [[nodiscard]] static std::string FormatFloat(float value, std::string_view format);

    [[nodiscard]] static std::vector<Transform*> GetChildren(const Transform& transform);

    // Tweens position, rotation and local scale of `object` to those of `target`: world
    // position and rotation, or local ones for DOLocalTranslate.
    static void DOTranslate(Transform& object, const Transform& target, float duration, Ease ease, float delay);
    static void DOLocalTranslate(Transform& object, const Transform& target, float duration, Ease ease, float delay);

    template <typename T> [[nodiscard]] static const T& RandomElement(const std::vector<T>& list) {
        return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    }
};

} // namespace sf::game
