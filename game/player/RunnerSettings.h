#pragma once
// The values the game scene gives its runner: speeds, steering, bounds and where it starts.
// Read from content/scenes/runner.json; a missing file or key keeps the defaults written here.

#include "engine/core/Math.h"
#include "engine/json/JsonFields.h"
#include "game/player/CCSettings.h"

#include <string>

namespace sf::game {

struct RunnerSettings {
    CCSettings sharedSettings; // the shared tuning the controller may be told to use
    bool useGlobalCCSettings = false;
    float movementSpeed = 1.0f;       // forward, world units per second
    float maxHorizontalSpeed = 10.0f; // sideways toward the finger, units per second, >= 0
    float dragMultiplier = 2.0f;      // sideways units per full screen width of finger travel
    bool stopMovementOnRelease = false;
    float boundsLow = -2.5f; // lowest local x of the character
    float boundsHigh = 2.5f; // highest local x
    bool rotateOnMovement = true;
    float rotationAmount = 3000.0f;          // yaw gain
    float maxRotationDelta = 200.0f;         // degrees per second
    float swipingDetectSensitivity = 100.0f; // screen pixels
    Vec3 startPosition{0.0f, 0.0f, 0.0f};    // the rig's world position: the start of the road
    float contactRadius = 0.4f;              // the character's capsule, scene units
    float contactHeight = 1.8f;

    void Fields(JsonFields& f) {
        f.Field("sharedSettings", sharedSettings);
        f.Field("useGlobalCCSettings", useGlobalCCSettings);
        f.Field("movementSpeed", movementSpeed);
        f.Field("maxHorizontalSpeed", maxHorizontalSpeed);
        f.Field("dragMultiplier", dragMultiplier);
        f.Field("stopMovementOnRelease", stopMovementOnRelease);
        f.Field("boundsLow", boundsLow);
        f.Field("boundsHigh", boundsHigh);
        f.Field("rotateOnMovement", rotateOnMovement);
        f.Field("rotationAmount", rotationAmount);
        f.Field("maxRotationDelta", maxRotationDelta);
        f.Field("swipingDetectSensitivity", swipingDetectSensitivity);
        f.Field("startPosition", startPosition);
        f.Field("contactRadius", contactRadius);
        f.Field("contactHeight", contactHeight);
    }

    // The shipped settings; defaults (and one logged line) when the file is unreadable.
    [[nodiscard]] static RunnerSettings Load(const std::string& contentFolder);
};

} // namespace sf::game
