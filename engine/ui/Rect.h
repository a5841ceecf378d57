#pragma once
// An axis-aligned rectangle: lower-left corner and size, y up. For a RectTransform's own rect the
// corner is relative to its pivot, in canvas units.

#include "engine/core/Math.h"

namespace sf::ui {

struct Rect {
    float x = 0.0f, y = 0.0f;          // lower-left corner
    float width = 0.0f, height = 0.0f; // >= 0

    [[nodiscard]] constexpr Vec2 min() const noexcept { return {x, y}; }
    [[nodiscard]] constexpr Vec2 max() const noexcept { return {x + width, y + height}; }
    [[nodiscard]] constexpr Vec2 size() const noexcept { return {width, height}; }
    [[nodiscard]] constexpr Vec2 center() const noexcept { return {x + width * 0.5f, y + height * 0.5f}; }
    // Point at a fraction of the size from the lower-left corner ((0.5, 0.5) is the centre).
    [[nodiscard]] constexpr Vec2 At(Vec2 fraction) const noexcept {
        return {x + width * fraction.x, y + height * fraction.y};
    }
    [[nodiscard]] constexpr bool Contains(Vec2 p) const noexcept {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace sf::ui
