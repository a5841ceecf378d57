#pragma once
// The lighting environment of one scene: ambient light and linear distance fog. Reach it with
// `scene.System<RenderSettings>()`; the renderer uses the active scene's.

#include "engine/core/Color.h"
#include "engine/scene/SceneSystem.h"

namespace sf {

class RenderSettings final : public SceneSystem {
public:
    explicit RenderSettings(Scene&) {}

    Color ambientLight = Color(0.42f, 0.44f, 0.5f); // added to every lit surface, times its colour
    bool fog = false;
    Color fogColor = Color::FromBytes(0, 163, 255);
    float fogStartDistance = 30.0f; // scene units from the camera where fog begins, >= 0
    float fogEndDistance = 150.0f;  // where it hides everything, > start
};

} // namespace sf
