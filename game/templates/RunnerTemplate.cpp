#include "game/templates/RunnerTemplate.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/player/LinearCharacterController.h"
#include "game/player/Player.h"
#include "game/player/RunnerSettings.h"
#include "game/player/SwipeInputManager.h"
#include "game/templates/TemplateParts.h"

#include <memory>

namespace sf::game {
namespace {

using P = PrimitiveType;

const Color kSuit = Color::FromBytes(40, 120, 255);
const Color kSkin = Color::FromBytes(255, 214, 170);
const Color kBelt = Color::FromBytes(45, 50, 70);
const Color kBand = Color::FromBytes(255, 196, 30);

void Controller(LinearCharacterController& c, const RunnerSettings& s) {
    c.ccSettings = std::make_shared<const CCSettings>(s.sharedSettings);
    c._useGlobalCCSettings = s.useGlobalCCSettings;
    c.movementSpeed = s.movementSpeed;
    c.maxHorizontalSpeed = s.maxHorizontalSpeed;
    c.dragMultiplier = s.dragMultiplier;
    c.stopMovementOnRelease = s.stopMovementOnRelease;
    c.bounds = {s.boundsLow, s.boundsHigh};
    c.rotateOnMovement = s.rotateOnMovement;
    c.rotationAmount = s.rotationAmount;
    c.maxRotationDelta = s.maxRotationDelta;
    c.SetEnabled(false); // the level's start switches it on
}

Player& Character(GameObject& character, const RunnerSettings& s) {
    Player& player = character.AddComponent<Player>();
    Rigidbody& body = character.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.useGravity = false;
    CapsuleCollider& volume = character.AddComponent<CapsuleCollider>();
    volume.SetRadius(s.contactRadius);
    volume.SetHeight(s.contactHeight);
    volume.SetCenter({0.0f, s.contactHeight * 0.5f, 0.0f});
    volume.SetIsTrigger(true);
    player.contactVolume = volume;
    return player;
}

} // namespace

void RunnerTemplate::BuildVisual(GameObject& model) {
    TemplateParts::Add(model, "Torso", P::Capsule, {0, 0.95f, 0}, {0.42f, 0.42f, 0.36f}, kSuit);
    TemplateParts::Add(model, "Belt", P::Cylinder, {0, 0.72f, 0}, {0.44f, 0.06f, 0.38f}, kBelt);
    TemplateParts::Add(model, "Head", P::Sphere, {0, 1.58f, 0}, Vec3(0.44f), kSkin);
    TemplateParts::Add(model, "Band", P::Cylinder, {0, 1.7f, 0}, {0.46f, 0.07f, 0.46f}, kBand);
    for (float side : {-1.0f, 1.0f}) {
        TemplateParts::Add(model, "Eye", P::Sphere, {side * 0.09f, 1.6f, 0.2f}, Vec3(0.07f), kBelt);
        TemplateParts::Add(model, "Leg", P::Capsule, {side * 0.13f, 0.32f, 0}, {0.17f, 0.32f, 0.17f}, kSuit,
                           {side * 14.0f, 0, 0});
        TemplateParts::Add(model, "Arm", P::Capsule, {side * 0.32f, 1.02f, 0.05f}, {0.13f, 0.27f, 0.13f},
                           kSuit, {-side * 25.0f, 0, side * 18.0f});
    }
}

GameObject& RunnerTemplate::Build(Scene& scene, const RunnerSettings& settings) {
    const Template runner("Runner", [&scene, settings](GameObject& rig) {
        LinearCharacterController& controller = rig.AddComponent<LinearCharacterController>();
        rig.AddComponent<SwipeInputManager>().swipingDetectSensitivity = settings.swipingDetectSensitivity;
        GameObject& character = scene.CreateGameObject("Player", &rig.transform());
        Character(character, settings);
        GameObject& model = scene.CreateGameObject("Model", &character.transform());
        BuildVisual(model);
        controller.player = character.transform();
        controller.playerModel = model.transform();
        Controller(controller, settings);
    });
    return scene.Instantiate(runner, settings.startPosition, kIdentityRotation);
}

} // namespace sf::game
