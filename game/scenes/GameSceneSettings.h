#pragma once
// The values the game scene supplies: fog distances, light and the camera placement. Read from
// content/scenes/game.json; a missing file or key keeps the defaults written here. Its colours
// come from the palette.

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/json/JsonFields.h"
#include "game/scenes/VirtualCameraSettings.h"

namespace sf::game {

struct GameSceneSettings {
    float fogStart = 40.0f; // scene units from the camera
    float fogEnd = 160.0f;
    Color ambient = Color(0.5f, 0.52f, 0.6f);
    Vec3 lightDirection{-0.35f, -1.0f, 0.45f}; // the way the light travels
    Color lightColor = Color(1.0f, 0.95f, 0.85f);
    // The camera rig in index order: 0 the start screen, 1 the run, 2 the level end.
    std::vector<VirtualCameraSettings> virtualCameras{
        {"Start Camera", {0.4f, 4.4f, -7.5f}, {0.5f, 0.8f, 5.0f}, 54.0f, 0.0f},
        {"Run Camera", {0.0f, 8.5f, -10.0f}, {0.0f, 0.0f, 9.0f}, 55.0f, 1.0f},
        {"Level End Camera", {-4.5f, 12.0f, -14.0f}, {-1.0f, 0.0f, 9.0f}, 60.0f, 1.2f}};
    float farClip = 220.0f;
    // Factor on both sides of the render size, applied once per run; held to [0.1, 1].
    float resolutionOptimizationStrength = 1.0f;

    void Fields(JsonFields& f) {
        f.Field("fogStart", fogStart);
        f.Field("fogEnd", fogEnd);
        f.Field("ambient", ambient);
        f.Field("lightDirection", lightDirection);
        f.Field("lightColor", lightColor);
        f.Field("virtualCameras", virtualCameras);
        f.Field("farClip", farClip);
        f.Field("resolutionOptimizationStrength", resolutionOptimizationStrength);
    }

    // The shipped settings; defaults (and one logged line) when the file is unreadable.
    [[nodiscard]] static GameSceneSettings Load(const std::string& contentFolder);
};

} // namespace sf::game
