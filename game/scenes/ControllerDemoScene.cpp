/*
 * Assembles an open-ground scene around one of two walking controllers. Build lays out the ground
 * and crates, creates the character, sets a follow camera on its transform, then adds the
 * components and canvas that the chosen demo needs. The demo value is used twice, once for the
 * camera's offset and once for the controller, so a new demo needs a choice in both places.
 */
#include "game/scenes/ControllerDemoScene.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Palette.h"
#include "game/core/TemplateParts.h"
#include "game/player/RotationalCharacterController.h"
#include "game/player/TopDownCharacterController.h"
#include "game/templates/RunnerTemplate.h"

namespace sf::game {
namespace {

using P = PrimitiveType;

constexpr float kGroundSize = 60.0f;
constexpr float kCrateSpacing = 9.0f;

void Surroundings(Scene& scene) {
    GameObject& sun = scene.CreateGameObject("Directional Light");
    sun.AddComponent<DirectionalLight>().SetDirection({-0.4f, -1.0f, 0.5f});
    GameObject& ground = scene.CreateGameObject("Ground");
    TemplateParts::Add(ground, "Plane", P::Plane, {0.0f, 0.0f, 0.0f}, {kGroundSize, 1.0f, kGroundSize},
                       Palette::Current().ground);
    // Solid crates in a loose grid: something to steer round and to see the ground go by.
    const float half = kGroundSize * 0.5f - kCrateSpacing;
    int index = 0;
    // half is 30 - 9 = 21, so each axis takes -21, -12, -3, 6 and 15, which makes 25 cells.
    for (float x = -half; x <= half; x += kCrateSpacing)
        for (float z = -half; z <= half; z += kCrateSpacing, ++index) {
            // Only the cell at (-3, -3) is skipped, with 9 + 9 = 18; the next nearest gives 9 + 36
            // = 45. index still advances, so the other crates keep their shift and colour.
            if (x * x + z * z < 20.0f) continue; // the start stays clear
            GameObject& crate = scene.CreateGameObject("Crate");
            // The remainder is 0, 1 or 2, so a crate shifts by -1, 0 or 1 along x and the rows
            // look less regular.
            crate.transform().SetPosition({x + static_cast<float>(index % 3) - 1.0f, 0.0f, z});
            TemplateParts::Add(crate, "Box", P::Box, {0.0f, 0.6f, 0.0f}, Vec3(1.2f),
                               index % 2 == 0 ? Palette::Current().gold : Palette::Current().road);
            BoxCollider& solid = crate.AddComponent<BoxCollider>();
            // The collider repeats the size and centre of the visible box, so change them
            // together. A centre at 0.6, half of 1.2, rests the crate on the ground.
            solid.SetSize(Vec3(1.2f));
            solid.SetCenter({0.0f, 0.6f, 0.0f});
        }
}

void Cameras(Scene& scene, Transform& character, ControllerDemo demo) {
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.background = CameraBackground::Gradient;
    camera.backgroundColor = Palette::Current().skyHorizon;
    camera.backgroundTopColor = Palette::Current().skyTop;
    cameraObject.AddComponent<CameraBrain>();
    VirtualCamera& follow = scene.CreateGameObject("Follow Camera").AddComponent<VirtualCamera>();
    follow.follow = &character;
    follow.lookAt = &character;
    // From above for the stick, whose up is the world's forward; behind the walker when it steers its own
    // heading.
    follow.offsetSpace = demo == ControllerDemo::TopDown ? OffsetSpace::World : OffsetSpace::TargetYaw;
    // The top-down camera hangs 11 up and 6 back along world z, so pushing the stick up walks away
    // from it. The other stays 4 up and 7 behind the character's own yaw.
    follow.followOffset =
        demo == ControllerDemo::TopDown ? Vec3(0.0f, 11.0f, -6.0f) : Vec3(0.0f, 4.0f, -7.0f);
    follow.aimOffset = {0.0f, 1.0f, 0.0f};
}

GameObject& Walker(Scene& scene) {
    GameObject& character = scene.CreateGameObject("Walker");
    // The model is a child, so whatever moves or turns the returned parent carries it along.
    GameObject& model = scene.CreateGameObject("Model", &character.transform());
    RunnerTemplate::BuildVisual(model);
    return character;
}

void Hint(GameObject& canvas, std::string_view text) {
    ui::Text& hint = ui::UiFactory::CreateLabel(canvas, "Hint", text, 64.0f, {1000.0f, 120.0f});
    ui::RectTransform& rect = ui::RectTransform::Of(hint.gameObject());
    // Both anchors at (0.5, 1) pin the label to the top middle, and the negative y below lowers it
    // from that edge.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -160.0f});
}

void TopDown(Scene& scene, GameObject& character) {
    Rigidbody& body = character.AddComponent<Rigidbody>();
    body.useGravity = false; // flat ground: the body only carries the walk and meets the crates
    CapsuleCollider& volume = character.AddComponent<CapsuleCollider>();
    volume.SetRadius(0.4f);
    volume.SetHeight(1.8f);
    volume.SetCenter({0.0f, 0.9f, 0.0f});
    GameObject& marker = scene.CreateGameObject("Direction Indicator");
    // The controller places the marker 0.98 below the character's position, so the disc sits one
    // unit up inside it and ends 0.02 above the ground.
    TemplateParts::Add(marker, "Disc", P::Cylinder, {0.0f, 1.0f, 0.0f}, {0.6f, 0.04f, 0.6f},
                       Palette::Current().gold);
    character.AddComponent<TopDownCharacterController>().directionIndicator = marker.transform();
    GameObject& canvas = ui::UiFactory::CreateCanvas(scene, "Demo Canvas");
    Hint(canvas, "PUSH THE STICK TO WALK");
    // The controller is not handed the stick; its Init finds it by type in the scene.
    ui::Joystick& stick = ui::UiFactory::CreateJoystick(canvas, "Joystick", 420.0f);
    ui::RectTransform& rect = ui::RectTransform::Of(stick.gameObject());
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 360.0f});
}

// This controller writes the local position itself and uses no Rigidbody, so none is added here.
void Rotational(Scene& scene, GameObject& character) {
    RotationalCharacterController& controller = character.AddComponent<RotationalCharacterController>();
    controller.stopMovementOnRelease = true; // the walker waits for the player's finger
    Hint(ui::UiFactory::CreateCanvas(scene, "Demo Canvas"), "HOLD AND DRAG TO TURN");
}

} // namespace

std::optional<ControllerDemo> ControllerDemoScene::FromName(std::string_view name) {
    // The match is exact, so "Top-Down" or an empty name gives nothing.
    if (name == "top-down") return ControllerDemo::TopDown;
    if (name == "rotational") return ControllerDemo::Rotational;
    return std::nullopt;
}

void ControllerDemoScene::Build(Scene& scene, ControllerDemo demo) {
    Surroundings(scene);
    GameObject& character = Walker(scene);
    // The camera holds on to the character's transform, so the character has to be created first.
    Cameras(scene, character.transform(), demo);
    if (demo == ControllerDemo::TopDown)
        TopDown(scene, character);
    else
        Rotational(scene, character);
}

} // namespace sf::game
