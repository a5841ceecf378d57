#pragma once
// An endless, gentle bounce that draws the eye to a button: a scale punch every interval, its
// pace and size picked from three steps each (the slowest pace still stays under three a second).

#include "engine/scene/Component.h"

#include <cstdint>

namespace sf::game {

class UIComponentBounceAnimation : public Component {
public:
    enum class BounceSpeed : std::uint8_t { Slow, Normal, Fast };
    enum class BounceSize : std::uint8_t { Narrow, Normal, Wide };

    float bounceInterval = 0.2f;  // seconds per bounce, set from bounceSpeed at start
    float bounceSizeValue = 1.1f; // punch on each axis, set from bounceSize at start
    BounceSpeed bounceSpeed = BounceSpeed::Normal;
    BounceSize bounceSize = BounceSize::Normal;

    [[nodiscard]] static float IntervalOf(BounceSpeed speed) noexcept;
    [[nodiscard]] static float SizeOf(BounceSize size) noexcept;

    void Start() override;
};

} // namespace sf::game
