#pragma once
// What the gun asks for when it has lost its last stickman during the run: the revive offer,
// which either puts the player back or ends the level.

namespace sf::game {

class IReviveCountdown {
public:
    virtual ~IReviveCountdown() = default;
    virtual void StartCountDown() = 0;
};

} // namespace sf::game
