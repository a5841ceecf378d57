/*
 * Fills a scene with the little that makes a picture: fog and a sun, a tagged camera with a brain,
 * a ground with four coloured shapes, and a virtual camera that frames them. The framing is set on
 * the virtual camera, so that is the place to change the view, not the main camera.
 */
#include "tools/engine_showcase/EngineScene.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

namespace sf {
namespace {

// Each call makes a material of its own, so one shape can be recoloured without the others, while
// the mesh is the shared one for its type.
void AddShape(Scene& scene, const char* name, PrimitiveType type, const Vec3& position, const Color& color) {
    GameObject& object = scene.CreateGameObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<MeshRenderer>(Primitives::Shared(type), std::make_shared<Material>(color));
}

} // namespace

void EngineScene::Build(Scene& scene) {
    RenderSettings& settings = scene.System<RenderSettings>();
    settings.fog = true;
    settings.fogColor = Color::FromBytes(150, 215, 255);

    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.background = CameraBackground::Gradient;
    cameraObject.AddComponent<CameraBrain>();

    GameObject& sun = scene.CreateGameObject("Sun");
    sun.AddComponent<DirectionalLight>().SetDirection({-0.4f, -1.0f, 0.6f});

    GameObject& ground = scene.CreateGameObject("Ground");
    ground.AddComponent<MeshRenderer>(Primitives::Shared(PrimitiveType::Plane),
                                      std::make_shared<Material>(Color::FromBytes(235, 232, 220)));

    AddShape(scene, "Box", PrimitiveType::RoundedBox, {-1.6f, 0.5f, 0.0f}, Color::FromBytes(255, 90, 60));
    AddShape(scene, "Sphere", PrimitiveType::Sphere, {0.0f, 0.5f, 0.8f}, Color::FromBytes(60, 140, 255));
    AddShape(scene, "Capsule", PrimitiveType::Capsule, {1.6f, 1.0f, 0.0f}, Color::FromBytes(255, 200, 40));
    AddShape(scene, "Cone", PrimitiveType::Cone, {0.0f, 0.5f, -1.4f}, Color::FromBytes(80, 200, 120));

    // An object with no renderer, there only to give the virtual camera a point to follow and look
    // at.
    GameObject& focus = scene.CreateGameObject("Focus");
    focus.transform().SetPosition({0.0f, 0.5f, 0.0f});
    GameObject& rig = scene.CreateGameObject("Virtual Camera");
    VirtualCamera& view = rig.AddComponent<VirtualCamera>();
    view.follow = &focus.transform();
    view.lookAt = &focus.transform();
    view.offsetSpace = OffsetSpace::World;
    // Measured from the focus at height 0.5, this puts the camera at (0, 4.5, -8.5), looking down
    // at about 25 degrees.
    view.followOffset = {0.0f, 4.0f, -8.5f};
    view.lens.fieldOfView = 50.0f;
}

} // namespace sf
