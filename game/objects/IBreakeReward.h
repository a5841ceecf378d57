#pragma once
// What every reward object of a breakable carries: the breakable activates it once, when the
// breakables of the level are initialised.

namespace sf::game {

class IBreakeReward {
public:
    virtual ~IBreakeReward() = default;
    virtual void Activate() = 0;
};

} // namespace sf::game
