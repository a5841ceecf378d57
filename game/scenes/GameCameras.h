#pragma once
// The game scene's camera rig: one virtual camera per settings entry under a "Virtual Cameras"
// parent, all following the runner, the first one live; and the CameraManager that switches them.

#include <vector>

namespace sf {
class Scene;
class Transform;
} // namespace sf

namespace sf::game {

class CameraManager;
struct VirtualCameraSettings;

class GameCameras {
public:
    static CameraManager& Build(Scene& scene, const std::vector<VirtualCameraSettings>& cameras,
                                float farClip, Transform& runner);
};

} // namespace sf::game
