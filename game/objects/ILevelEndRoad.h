#pragma once
// A segment of the level-end course as its blocks see it: a block the runner runs into
// registers the nearest segment above it, whose multiplier then sets the money factor.

namespace sf::game {

class ILevelEndRoad {
public:
    virtual ~ILevelEndRoad() = default;
    virtual void RegisterMultiplier() = 0;
};

} // namespace sf::game
