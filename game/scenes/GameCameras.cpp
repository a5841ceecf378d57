/*
 * Turns a list of camera settings into virtual cameras under one parent and hands that parent to
 * the CameraManager it creates. The cameras follow and aim at the same runner, with offsets in
 * world space so that its turning does not swing the view.
 */
#include "game/scenes/GameCameras.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Scene.h"
#include "game/core/CameraManager.h"
#include "game/scenes/VirtualCameraSettings.h"

namespace sf::game {

CameraManager& GameCameras::Build(Scene& scene, const std::vector<VirtualCameraSettings>& cameras,
                                  float farClip, Transform& runner) {
    GameObject& parent = scene.CreateGameObject("Virtual Cameras");
    // An empty list makes no camera, and the manager then gets a parent without children.
    for (size_t i = 0; i < cameras.size(); ++i) {
        const VirtualCameraSettings& s = cameras[i];
        GameObject& o = scene.CreateGameObject(s.name, &parent.transform());
        o.SetActive(i == 0); // the start screen's camera is live when the scene starts
        VirtualCamera& camera = o.AddComponent<VirtualCamera>();
        camera.follow = &runner;
        camera.lookAt = &runner;
        camera.offsetSpace = OffsetSpace::World;
        camera.followOffset = s.followOffset;
        camera.aimOffset = s.aimOffset;
        camera.lens.fieldOfView = s.fieldOfView;
        camera.lens.farClipPlane = farClip;
        camera.blendTime = s.blendTime;
    }
    CameraManager& manager = scene.CreateGameObject("Camera Manager").AddComponent<CameraManager>();
    manager.virtualCamerasParent = parent.transform();
    return manager;
}

} // namespace sf::game
