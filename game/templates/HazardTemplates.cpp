/*
 * Supplies the level generator with templates for the road hazards: barrel, giant, ramp, rotating
 * arm and turning platform. Each builder puts its behaviour component on the root, creates the
 * visible parts beneath it and hands the component references to the parts it works with. Trigger,
 * Pipe and SpinningPart are the shared pieces; the arm and the platform hang their pipes on a
 * spinning child so that the colliders turn with the visuals. Supply copies the generator's money
 * and stickman templates into the builders, so those must be set before it runs.
 */
#include "game/templates/HazardTemplates.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/Palette.h"
#include "game/core/TemplateParts.h"
#include "game/level/LevelGenerator.h"
#include "game/objects/Breakable.h"
#include "game/objects/EscapingGiant.h"
#include "game/objects/ExplosiveBarrel.h"
#include "game/objects/JumpRamp.h"
#include "game/objects/Obstacle.h"
#include "game/objects/RotatingObstacle.h"
#include "game/objects/Rotator.h"
#include "game/objects/StickmanClips.h"
#include "game/objects/StickmanFigure.h"
#include "game/objects/TurnPlatform.h"

namespace sf::game {
namespace {

using P = PrimitiveType;

const Color kArrow = Colors::white;

constexpr float kRampTilt = 16.0f;     // degrees of the open ramp's slope
constexpr float kArmDegrees = 90.0f;   // per second
constexpr float kPlatformDegrees = 45.0f;

// Size and centre are in the object's local space. The box is returned so that a caller can change
// it further, as Ramp does to disable it.
BoxCollider& Trigger(GameObject& o, const Vec3& size, const Vec3& center) {
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
    box.SetIsTrigger(true);
    return box;
}

// A pipe lying across the road, hurting on touch.
void Pipe(GameObject& parent, const Vec3& at, float length, int damage) {
    GameObject& o = parent.scene().CreateGameObject("Pipe", &parent.transform());
    o.transform().SetLocalPosition(at);
    o.AddComponent<Obstacle>().damage = damage;
    // The quarter turn about z lays the cylinder's y axis across the road, which is why `length`
    // is the y scale here but the x size of the trigger below.
    TemplateParts::Add(o, "Pipe", P::Cylinder, {0, 0.5f, 0}, {0.6f, length, 0.6f}, Palette::Current().hazard, {0, 0, 90});
    // Slightly thicker than the pipe, 0.65 against 0.6, so the stripe shows on the outside.
    TemplateParts::Add(o, "Band", P::Cylinder, {0, 0.5f, 0}, {0.65f, 0.3f, 0.65f}, Palette::Current().hazardStripe, {0, 0, 90});
    Trigger(o, {length, 0.6f, 0.6f}, {0, 0.5f, 0});
}

Rotator& SpinningPart(GameObject& parent, const char* name, float degreesPerSecond) {
    GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
    Rotator& rotator = o.AddComponent<Rotator>();
    // Turns about the vertical axis only, so children keep their height while they circle.
    rotator.rotationAxis = {0.0f, degreesPerSecond, 0.0f};
    rotator.SetEnabled(false); // still until the level starts
    return rotator;
}

void Barrel(GameObject& o, const Template& money) {
    ExplosiveBarrel& barrel = o.AddComponent<ExplosiveBarrel>();
    // The gun's obstacle mask covers this layer, so without it the barrel could not be aimed at.
    o.SetLayer(Breakable::kLayer);
    barrel._obstacleMask = LayerMask::Layer(Breakable::kLayer);
    barrel.breakableObstacleModel = TemplateParts::Add(o, "Barrel", P::Cylinder, {0, 0.7f, 0}, {1.0f, 1.4f, 1.0f}, Palette::Current().hazard).transform();
    TemplateParts::Add(o, "Stripe", P::Cylinder, {0, 0.7f, 0}, {1.05f, 0.25f, 1.05f}, Palette::Current().hazardStripe);
    TemplateParts::Add(o, "Lid", P::Cylinder, {0, 1.42f, 0}, {0.8f, 0.06f, 0.8f}, Palette::Current().dark);
    barrel.healthText = TemplateParts::AddLabel(o, "Health", "0", {0, 1.9f, 0}, 0.8f);
    for (float x : {-0.3f, 0.3f}) {
        // The coins are real instances made together with the barrel and listed as its rewards,
        // not spawned from a template later.
        Transform& coin = o.scene().Instantiate(money, &o.transform()).transform();
        coin.SetLocalPosition({x, 1.0f, 0.0f});
        barrel.breakeRewards.push_back(coin);
        Breakable::SetRewardContacts(coin, false); // inside the barrel until it bursts
    }
    Trigger(o, {1.0f, 1.4f, 1.0f}, {0, 0.7f, 0});
}

// Nests the body inside a model object and gives the component both transforms, so the whole model
// and the figure within it can be moved separately.
void Giant(GameObject& o, const Template& stickman) {
    EscapingGiant& giant = o.AddComponent<EscapingGiant>();
    o.SetLayer(Breakable::kLayer); // the gun aims at it
    GameObject& model = o.scene().CreateGameObject("Model", &o.transform());
    GameObject& body = o.scene().CreateGameObject("Body", &model.transform());
    Animator& animator = StickmanFigure::Build(body, Palette::Current().giant, 1.0f);
    // The clip can be added only after Build, which returns the animator; the renderer lookup
    // below depends on Build as well.
    animator.AddClip(StickmanClips::Die());
    giant.giantAnimator = animator;
    giant.giantRenderer = body.GetComponentInChildren<SkinnedMeshRenderer>(true);
    giant.breakableObstacleModel = model.transform();
    giant.giantTransform = body.transform();
    // Keeps the template itself; no stickman is created at this point.
    giant.collectableStickman = stickman;
    giant.healthText = TemplateParts::AddLabel(o, "Health", "0", {0, 4.0f, 0}, 1.0f);
    Trigger(o, {2.4f, 4.0f, 1.6f}, {0, 2.0f, 0});
}

std::shared_ptr<const Mesh> ArrowMesh() {
    // One cone mesh serves the arrows of all ramps.
    static const std::shared_ptr<const Mesh> mesh = std::make_shared<const Mesh>(Primitives::Cone(0.35f, 0.6f));
    return mesh;
}

void Ramp(GameObject& o) {
    JumpRamp& ramp = o.AddComponent<JumpRamp>();
    // Rises past its end value, to 1.12 at 0.7, and comes back to 1 at the end.
    ramp.jumpCurve = AnimationCurve{{0.0f, 0.0f, 0.0f, 2.5f}, {0.7f, 1.12f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    GameObject& pivot = o.scene().CreateGameObject("Ramp", &o.transform());
    pivot.transform().SetLocalPosition({0, 0, -2.0f});        // hinged at its near edge
    pivot.transform().SetLocalEulerAngles({kRampTilt, 0, 0}); // folded flat on the road
    ramp.rampModel = pivot.transform();
    GameObject& board = TemplateParts::Add(pivot, "Board", P::Box, {0, 0.1f, 2.0f}, {3.0f, 0.2f, 4.0f}, Palette::Current().rampFolded).gameObject();
    // Cancels the pivot's tilt, so the board is level while the pivot is at 16 degrees; turning
    // the pivot back to 0 leaves the board on a 16 degree slope. Both angles must come from the
    // same constant.
    board.transform().SetLocalEulerAngles({-kRampTilt, 0, 0});
    ramp.rampRenderer = *board.GetComponent<MeshRenderer>();
    for (int i = 0; i < 3; ++i) {
        GameObject& arrow = o.scene().CreateGameObject("Arrow", &pivot.transform());
        // Each arrow is 1 metre further on and 0.28 higher, close to the tangent of 16 degrees
        // (0.287), so the row runs parallel to the sloping board. A different tilt needs a
        // different step.
        arrow.transform().SetLocalPosition({0, 0.35f + 0.28f * static_cast<float>(i), 0.8f + 1.0f * static_cast<float>(i)});
        arrow.transform().SetLocalEulerAngles({90.0f - kRampTilt, 0, 0}); // pointing down the road
        MeshRenderer& look = arrow.AddComponent<MeshRenderer>(ArrowMesh(), TemplateParts::SharedMaterial(kArrow));
        look.castShadows = false;
        ramp.arrows.push_back(look);
    }
    Trigger(o, {3.0f, 1.4f, 4.0f}, {0, 0.7f, 0}).SetEnabled(false); // inert until the ramp opens
}

void RotatingArm(GameObject& o) {
    RotatingObstacle& obstacle = o.AddComponent<RotatingObstacle>();
    TemplateParts::Add(o, "Hub", P::Cylinder, {0, 0.4f, 0}, {0.8f, 0.8f, 0.8f}, Palette::Current().dark);
    // At 90 degrees per second a full turn takes 4 seconds.
    Rotator& arm = SpinningPart(o, "Arm", kArmDegrees);
    obstacle.rotator = arm;
    // Two half-arms from the hub: the gap beside the hub is where the runner slips through.
    Pipe(arm.gameObject(), {-1.6f, 0.1f, 0}, 2.4f, 2);
    // Centred 1.6 from the axis and 2.4 long, each half reaches from 0.4 to 2.8, beginning at the
    // edge of the 0.8 wide hub.
    Pipe(arm.gameObject(), {1.6f, 0.1f, 0}, 2.4f, 2);
}

void Platform(GameObject& o, const Template& money) {
    TurnPlatform& platform = o.AddComponent<TurnPlatform>();
    // At 45 degrees per second a full turn takes 8 seconds. Pipes lie on the z axis and coins on
    // the x axis at the same distance, so they trade places every 2 seconds.
    Rotator& disc = SpinningPart(o, "Platform", kPlatformDegrees);
    platform.rotator = disc;
    TemplateParts::Add(disc.gameObject(), "Disc", P::Cylinder, {0, 0.05f, 0}, {5.5f, 0.1f, 5.5f}, Palette::Current().roadEdge);
    Pipe(disc.gameObject(), {0, 0.1f, 1.6f}, 2.0f, 1);
    Pipe(disc.gameObject(), {0, 0.1f, -1.6f}, 2.0f, 1);
    for (float x : {-1.6f, 1.6f}) {
        // Parented to the disc so the coins ride round with it. Unlike the barrel's, their
        // contacts are not switched off here.
        Transform& coin = o.scene().Instantiate(money, &disc.transform()).transform();
        coin.SetLocalPosition({x, 0.1f, 0.0f});
        platform.breakeRewards.push_back(coin);
    }
}

} // namespace

void HazardTemplates::Supply(LevelGenerator& g) {
    // The money template is copied at this moment; replacing it in the generator later does not
    // change barrels built from this template.
    g._explosiveBarrelPrefab = Template("Explosive Barrel", [money = g._moneyPrefab](GameObject& o) { Barrel(o, money); });
    g._escapingGiantPrefab = Template("Escaping Giant", [stickman = g._collectableStickmanPrefab](GameObject& o) { Giant(o, stickman); });
    g._jumpRampPrefab = Template("Jump Ramp", Ramp);
    g._rotatingObstaclePrefab = Template("Rotating Obstacle", RotatingArm);
    g._turnPlatformPrefab = Template("Turn Platform", [money = g._moneyPrefab](GameObject& o) { Platform(o, money); });
}

} // namespace sf::game
