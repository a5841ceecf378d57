/*
 * Builds the runner as a chain of objects, rig over character over model, in one template that
 * Build makes and instantiates at once. The rig carries the movement and the character the contact
 * volume; the gun and the waiting stickman hang from the character, so they move with it. The
 * character must have its capsule before the gun is added, because Ladder looks it up. The
 * controller is wired last and left disabled, while RunnerAnimation follows the game manager's
 * level events.
 */
#include "game/templates/RunnerTemplate.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/GameManager.h"
#include "game/core/Palette.h"
#include "game/core/RoadPath.h"
#include "game/core/TemplateParts.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/StartStickman.h"
#include "game/objects/StickmanFigure.h"
#include "game/player/PathFollowCharacterController.h"
#include "game/player/Player.h"
#include "game/player/RunnerSettings.h"
#include "game/player/SwipeInputManager.h"
#include "game/templates/GunTemplate.h"
#include "game/templates/LevelTemplates.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/WeaponTable.h"

#include <memory>

namespace sf::game {
namespace {

using P = PrimitiveType;

// In the runner's right hand, the stickmen of the gun at under half their size.
constexpr Vec3 kGunOffset{0.75f, 1.1f, 0.3f};
constexpr float kGunScale = 0.4f;
constexpr Vec3 kStartStickmanOffset{-1.0f, 0.0f, 0.4f};

// Idle on the start line, running once the level starts, idle again when it is over.
class RunnerAnimation final : public Component {
public:
    Ref<Animator> animator;
    void Start() override {
        GameManager* gm = GameManager::Instance();
        // Without a game manager there is nothing to follow, so no clip is triggered.
        if (!gm) return;
        started = gm->OnLevelStarted.Subscribe([this](int) { Trigger("Run"); });
        finished = gm->OnLevelFinished.Subscribe([this] { Trigger("Idle"); });
    }
    // The handlers capture `this`, so they must be unsubscribed before the component is gone; the
    // manager itself may no longer exist by then.
    void OnDestroy() override {
        if (GameManager* gm = GameManager::Instance()) {
            gm->OnLevelStarted.Unsubscribe(started);
            gm->OnLevelFinished.Unsubscribe(finished);
        }
    }

private:
    void Trigger(const char* clip) {
        // An event that comes when the reference holds no animator does nothing.
        if (Animator* a = animator.Get()) a->SetTrigger(clip);
    }
    EventToken started, finished;
};

// Copies the settings field by field, so later changes to `s` do not reach the controller.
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
    // Kinematic and without gravity: the character is moved through its transform, not by forces.
    body.SetIsKinematic(true);
    body.useGravity = false;
    body.continuousTriggers = true; // a long frame must not carry it through a finish or a gate
    CapsuleCollider& volume = character.AddComponent<CapsuleCollider>();
    volume.SetRadius(s.contactRadius);
    volume.SetHeight(s.contactHeight);
    // Half the height up, so the capsule stands on the character's origin.
    volume.SetCenter({0.0f, s.contactHeight * 0.5f, 0.0f});
    volume.SetIsTrigger(true);
    player.contactVolume = volume;
    return player;
}

// Shared by StartStickmanBeside and the public template, so both yield the same object.
void StartStickmanParts(GameObject& start) {
    // Twice the gun's scale: 0.4 * 2 = 0.8 of a full figure.
    StickmanFigure::Build(start, Palette::Current().team, kGunScale * 2.0f);
    start.AddComponent<CollectableStickman>();
    start.AddComponent<StartStickman>();
}

// Waits beside the runner until the first stickman is collected.
CollectableStickman& StartStickmanBeside(Scene& scene, GameObject& character) {
    GameObject& start = scene.CreateGameObject("Start Stickman", &character.transform());
    start.transform().SetLocalPosition(kStartStickmanOffset);
    StartStickmanParts(start);
    return *start.GetComponent<CollectableStickman>();
}

// In the runner's right hand: every weapon of the table, plain and skinned, for the ladder to
// make; the character's contact volume reaches out to the current weapon's muzzle.
GunManager& Ladder(Scene& scene, GameObject& character) {
    GameObject& o = scene.CreateGameObject("Gun Manager", &character.transform());
    o.transform().SetLocalPosition(kGunOffset);
    o.transform().SetLocalScale(Vec3(kGunScale));
    GunManager& ladder = o.AddComponent<GunManager>();
    const WeaponTable table = WeaponTable::Load(Application::contentFolder());
    // One pass keeps the three lists in step: entry i of each belongs to weapon i.
    for (size_t i = 0; i < table.weapons.size(); ++i) {
        const WeaponDef& plain = table.weapons[i];
        ladder.gunAssets.push_back(GunTemplate::Build(plain));
        // A weapon with no entry in the skins falls back to its plain look, so both asset lists
        // have the same length.
        ladder.gunAssetsWithSkins.push_back(GunTemplate::Build(i < table.skins.size() ? table.skins[i] : plain));
        // Muzzle distance ahead of the character: a weapon of length 2 gives 0.3 + 2 * 0.4 = 1.1.
        ladder.weponLenghts.push_back(kGunOffset.z + plain.length * kGunScale);
    }
    ladder.capsuleCollider = character.GetComponent<CapsuleCollider>();
    ladder.collectableStickmanObject = LevelTemplates::CollectableStickman();
    return ladder;
}

} // namespace

Template RunnerTemplate::StartStickman() { return Template("Start Stickman", StartStickmanParts); }

void RunnerTemplate::BuildVisual(GameObject& model) {
    Animator& animator = StickmanFigure::Build(model, Palette::Current().team, 1.25f);
    // A headband in the gold of the money marks the runner among the stickmen it collects.
    if (Transform* head = model.transform().Find("Model/Hips/Spine/Head"))
        TemplateParts::Add(head->gameObject(), "Band", P::Cylinder, {0, 0.08f, 0}, {0.36f, 0.06f, 0.36f},
                           Palette::Current().gold);
    model.AddComponent<RunnerAnimation>().animator = animator;
}

GameObject& RunnerTemplate::Build(Scene& scene, const RunnerSettings& settings,
                                  const std::shared_ptr<const RoadPath>& road) {
    // The scene is captured by reference, which holds because the template is used before Build
    // returns; settings and road are copied.
    const Template runner("Runner", [&scene, settings, road](GameObject& rig) {
        if (road) {
            // The level-end course lies straight on past the road's last point.
            SplineFollower& follower = rig.AddComponent<SplineFollower>();
            follower.runsOnPastEnds = true;
            // The follower starts as far along the spline as the start position's z, the same
            // distance that places the rig below.
            follower.SetSpline(road->spline(), settings.startPosition.z);
        }
        // Both kinds are used through the base class from here on, so the wiring is the same for a
        // straight and a curved road.
        LinearCharacterController& controller = road ? rig.AddComponent<PathFollowCharacterController>()
                                                     : rig.AddComponent<LinearCharacterController>();
        rig.AddComponent<SwipeInputManager>().swipingDetectSensitivity = settings.swipingDetectSensitivity;
        GameObject& character = scene.CreateGameObject("Player", &rig.transform());
        Character(character, settings);
        GameObject& model = scene.CreateGameObject("Model", &character.transform());
        BuildVisual(model);
        GunManager& ladder = Ladder(scene, character);
        ladder.startStickman = StartStickmanBeside(scene, character);
        controller.player = character.transform();
        controller.playerModel = model.transform();
        Controller(controller, settings);
    });
    // On a straight road the start position is already in world space; on a curved one ToWorld
    // carries position and heading onto the path.
    if (!road) return scene.Instantiate(runner, settings.startPosition, kIdentityRotation);
    return scene.Instantiate(runner, road->ToWorld(settings.startPosition),
                             road->ToWorld(settings.startPosition.z, kIdentityRotation));
}

} // namespace sf::game
