#pragma once
// A scene with a real camera (brain) and helpers to add virtual cameras, driven frame by frame.

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "tests/engine/scene/SceneFixture.h"

namespace sf::test {

class CameraTest : public SceneTest {
protected:
    static constexpr float kStep = 1.0f / 8.0f; // exact in binary, so blend fractions are exact

    VirtualCamera& AddCamera(const std::string& name, const Vec3& position, float blendTime = 1.0f) {
        GameObject& object = scene().CreateGameObject(name);
        object.transform().SetPosition(position);
        VirtualCamera& camera = object.AddComponent<VirtualCamera>();
        camera.blendTime = blendTime;
        return camera;
    }
    CameraBrain& AddBrain() { return scene().CreateGameObject("Main Camera").AddComponent<CameraBrain>(); }
    static void Activate(VirtualCamera& camera, bool active) { camera.gameObject().SetActive(active); }
};

} // namespace sf::test
