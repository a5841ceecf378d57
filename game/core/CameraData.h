#pragma once
// The freely placed camera of creative mode, stored as one JSON string under "GameCameraData".

#include "engine/json/Json.h"

namespace sf::game {

struct CameraData {
    Vec3 cameraPositions{0.0f};
    Vec3 cameraRotations{0.0f}; // Euler degrees
    float cameraFov = 0.0f;     // degrees
    void Fields(JsonFields& f) {
        f.Field("cameraPositions", cameraPositions);
        f.Field("cameraRotations", cameraRotations);
        f.Field("cameraFov", cameraFov);
    }
};

} // namespace sf::game
