#pragma once
// What every runner controller offers the rest of the game: level objects, the gun and the
// level end steer the character through these without knowing which controller it has.

#include "engine/core/Math.h"

namespace sf::game {

class ICharacterController {
public:
    virtual ~ICharacterController() = default;

    virtual void StopMovement() = 0;  // forward speed to 0
    virtual void StartMovement() = 0; // forward speed back to the speed recorded at start
    // One arc jump of the rig along the forward axis: backward for a positive length.
    virtual void BounceBack(float bounceLenght, float bounceHeight, float bounceTime) = 0;
    // Moves the sideways bounds (lowest, highest local x) to `boundsNew` over `changeTime` seconds.
    virtual void ChangeBounds(Vec2 boundsNew, float changeTime) = 0;
    [[nodiscard]] virtual float GetXPos() const = 0; // the character's local x
    virtual void Disable() = 0;                      // forward speed to 0 and no more per-frame work

protected:
    ICharacterController() = default;
    ICharacterController(const ICharacterController&) = default;
    ICharacterController& operator=(const ICharacterController&) = default;
};

} // namespace sf::game
