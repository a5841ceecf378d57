#pragma once
// One virtual camera of the game scene, as the scene file gives it: where it sits from the
// runner, where it looks, its lens and how long the blend into it takes.

#include "engine/core/Math.h"
#include "engine/json/JsonFields.h"

#include <string>

namespace sf::game {

struct VirtualCameraSettings {
    std::string name = "Virtual Camera";
    Vec3 followOffset{0.0f, 8.5f, -10.0f}; // world axes, from the runner
    Vec3 aimOffset{0.0f, 0.0f, 9.0f};      // looked at, from the runner
    float fieldOfView = 55.0f;             // degrees
    float blendTime = 1.0f;                // seconds to blend into this camera, 0 cuts

    void Fields(JsonFields& f) {
        f.Field("name", name);
        f.Field("followOffset", followOffset);
        f.Field("aimOffset", aimOffset);
        f.Field("fieldOfView", fieldOfView);
        f.Field("blendTime", blendTime);
    }
};

} // namespace sf::game
