#pragma once
// Tuning shared by several controllers; a controller told to use it copies these over its own
// values at start.

#include "engine/json/JsonFields.h"

namespace sf::game {

struct CCSettings {
    float MovementSpeed = 1.0f;       // forward, world units per second
    float MaxHorizontalSpeed = 10.0f; // toward the steering target, units per second, >= 0
    float DragMultiplier = 2.0f;      // sideways units per full screen width of finger travel
    bool StopMovementOnRelease = false;
    bool RotateOnMovement = true;
    float RotationAmount = 3000.0f;  // yaw gain
    float MaxRotationDelta = 200.0f; // degrees per second

    void Fields(JsonFields& f) {
        f.Field("MovementSpeed", MovementSpeed);
        f.Field("MaxHorizontalSpeed", MaxHorizontalSpeed);
        f.Field("DragMultiplier", DragMultiplier);
        f.Field("StopMovementOnRelease", StopMovementOnRelease);
        f.Field("RotateOnMovement", RotateOnMovement);
        f.Field("RotationAmount", RotationAmount);
        f.Field("MaxRotationDelta", MaxRotationDelta);
    }
};

} // namespace sf::game
