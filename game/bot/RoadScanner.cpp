/*
 * Turns the live scene into the plain values the planner scores. ReadRunner fills the RunnerView
 * first, because ReadAhead takes its search box and its contact distances from that view.
 * ReadAhead then queries physics, lets Classify name and fill each trigger, and stores the stretch
 * of the way over which the runner touches it. Road decides for both whether positions pass
 * through a curved path, so view and things share one coordinate system.
 */
#include "game/bot/RoadScanner.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/Level.h"
#include "game/core/RoadPath.h"
#include "game/objects/Breakable.h"
#include "game/objects/Collectable.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/EscapingGiant.h"
#include "game/objects/MathGate.h"
#include "game/objects/Obstacle.h"
#include "game/objects/SkinCase.h"
#include "game/player/LinearCharacterController.h"
#include "game/player/Player.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"

namespace sf::game {

RoadScanner::RoadScanner() { colliders.reserve(kReserved); }

// Adds up the rewards still present; destroyed ones are skipped. The stickman test comes first, so
// a reward that is both a stickman and a Collectable counts once, as 1. A giant holding two
// stickmen with a rewardStickmanAmount of 10 gives 12.
float RoadScanner::Worth(const Breakable& breakable) {
    float worth = 0.0f;
    for (const Ref<Transform>& reward : breakable.breakeRewards) {
        const Transform* t = reward.Get();
        if (!t) continue;
        if (t->gameObject().GetComponent<CollectableStickman>())
            worth += 1.0f;
        else if (t->gameObject().GetComponent<Collectable>())
            worth += RoadPlanner::kMoneyWorth * static_cast<float>(Collectable::kWorth);
    }
    if (const auto* giant = dynamic_cast<const EscapingGiant*>(&breakable))
        worth += static_cast<float>(giant->rewardStickmanAmount);
    if (dynamic_cast<const SkinCase*>(&breakable)) worth += 1.0f; // a new look for the gun
    return worth;
}

// The lookup is cached in a mutable Ref, so const readers can refresh it, and the scene is
// searched only while that Ref is empty. A scene without a Level counts as straight.
const RoadPath* RoadScanner::Road() const {
    if (!level) level = SceneManager::Find<Level>();
    const Level* current = level.Get();
    return current ? current->roadPath.get() : nullptr;
}

Vec3 RoadScanner::ToRoad(const Vec3& world) const {
    const RoadPath* road = Road();
    return road ? road->ToRoad(world) : world;
}

// Returns false before writing to the view when there is no character. Otherwise, what cannot be
// read keeps the value the caller passed in: without a contact volume its extents stay, and
// without a gun only the stickmen are set, to 0.
bool RoadScanner::ReadRunner(RunnerView& view) const {
    const LinearCharacterController* runner = LinearCharacterController::Instance();
    const Transform* character = runner ? runner->player.Get() : nullptr;
    if (!character) return false;
    const Vec3 position = ToRoad(character->position());
    const float rigX = Road() ? 0.0f : runner->transform().position().x; // the rig rides the path's centre
    view.x = position.x;
    view.z = position.z;
    view.rigX = rigX;
    view.lowX = rigX + runner->bounds.x;
    view.highX = rigX + runner->bounds.y;
    view.forwardSpeed = runner->movementSpeed;
    view.sidewaysSpeed = runner->maxHorizontalSpeed;
    if (const Player* player = Player::Instance())
        if (const Collider* volume = player->contactVolume.Get()) {
            // The volume follows the weapon's length forward, so contact begins well ahead of the character.
            // Measured in the character's own frame, which turns with a curved road.
            const Bounds bounds = volume->bounds();
            // Undoing the character's rotation makes z the forward distance from the character to
            // the volume's centre, whichever way the road has turned it.
            const Vec3 reach = glm::inverse(character->rotation()) * (bounds.center() - character->position());
            const Vec3 half = bounds.extents();
            const bool turned = Road() != nullptr;
            // World bounds are aligned to the axes, so a quarter turn swaps their x and z. On a
            // curved road the shorter side is therefore taken as the width and the longer as the
            // length. Half sizes of 0.4 by 1.2 give a half width of 0.4 either way; with the
            // centre 0.8 ahead, contact reaches 2.0 ahead and 0.4 behind.
            view.halfWidth = turned ? std::min(half.x, half.z) : half.x;
            view.contactAhead = turned ? reach.z + std::max(half.x, half.z) : bounds.max.z - character->position().z;
            view.contactBehind = turned ? std::max(half.x, half.z) - reach.z : character->position().z - bounds.min.z;
        }
    if (const Gun* gun = GunManager::CurrentGun()) {
        view.stickmen = gun->stickmenCount();
        view.gunDamage = gun->damage;
        view.fireInterval = gun->_fireInterval;
        view.gunRange = gun->_productRange;
        if (const Transform* muzzle = gun->_firingPoint.Get()) view.muzzleOffset = ToRoad(muzzle->position()).x - position.x;
    } else {
        view.stickmen = 0;
    }
    return true;
}

// The first match wins, so the order of the tests matters: a stickman inside a block must be
// turned away before the Breakable test, which would find the block through the parent and report
// the reward as a second block.
bool RoadScanner::Classify(const Collider& collider, RoadThing& thing) {
    const GameObject& object = collider.gameObject();
    if (object.GetComponentInParent<LinearCharacterController>()) return false; // the runner and its gun
    if (object.GetComponent<CollectableStickman>()) {
        if (object.GetComponentInParent<Breakable>()) return false; // a reward still inside its block
        thing.kind = RoadThingKind::Stickman;
        thing.value = 1;
        return true;
    }
    if (const Obstacle* obstacle = object.GetComponentInParent<Obstacle>()) {
        thing.kind = RoadThingKind::Obstacle;
        thing.damage = obstacle->damage;
        return true;
    }
    if (const Breakable* breakable = object.GetComponentInParent<Breakable>()) {
        // A player lines up with a giant waiting on the road, not with one that has taken flight.
        const auto* giant = dynamic_cast<const EscapingGiant*>(breakable);
        if (giant && giant->isMoving) return false;
        thing.kind = giant ? RoadThingKind::Giant : RoadThingKind::Breakable;
        thing.damage = breakable->damage;
        thing.health = breakable->health;
        thing.worth = Worth(*breakable);
        // The layer is read from the object holding the Breakable, not from the collider's own
        // object, which may be a child.
        thing.inGunSight = breakable->gameObject().layer() == Breakable::kLayer;
        return true;
    }
    if (const MathGate* gate = object.GetComponent<MathGate>()) {
        thing.kind = RoadThingKind::Gate;
        thing.value = gate->gateValue;
        return true;
    }
    if (object.GetComponent<Collectable>()) {
        if (object.GetComponentInParent<Breakable>()) return false;
        thing.kind = RoadThingKind::Money;
        thing.value = Collectable::kWorth;
        return true;
    }
    return false;
}

// With the character at z 100, contact reaching 0.4 both ways and a distance of 24, the box runs
// from 99.6 to 124.4. Bounds of -2.5 to 2.5 give a half width of 5.5.
void RoadScanner::ReadAhead(const RunnerView& view, float distance, std::vector<RoadThing>& out) {
    out.clear();
    // The stretch of road from the back of the contact volume to `distance` past its front, as
    // wide as the runner could ever reach and as tall as anything on it.
    const float nearZ = view.z - view.contactBehind;
    const float farZ = view.z + view.contactAhead + distance;
    const float middle = 0.5f * (view.lowX + view.highX);
    const float halfWidth = 0.5f * std::abs(view.highX - view.lowX) + kSideReach;
    const float halfLength = 0.5f * (farZ - nearZ);
    const RoadPath* road = Road();
    if (road) {
        // The stretch bends: look through the world box around it, keep what lies on it.
        const float reach = halfLength + halfWidth;
        // A point of the stretch lies at most halfLength along the road and halfWidth across it
        // from the middle, so their sum reaches it however the road bends. With 12.4 and 5.5 the
        // box extends 17.9 each way.
        Physics::OverlapBox(road->ToWorld({middle, kHeight, nearZ + halfLength}), {reach, kHeight, reach}, colliders,
                            kIdentityRotation, LayerMask::Everything(), QueryTriggerInteraction::Collide);
    } else {
        Physics::OverlapBox({middle, kHeight, nearZ + halfLength}, {halfWidth, kHeight, halfLength}, colliders,
                            kIdentityRotation, LayerMask::Everything(), QueryTriggerInteraction::Collide);
    }
    for (const Collider* collider : colliders) {
        if (!collider->isTrigger()) continue; // solid bodies are scenery; everything that reacts is a trigger
        RoadThing thing;
        if (!Classify(*collider, thing)) continue;
        Bounds bounds = collider->bounds();
        if (road) {
            const Vec3 centre = road->ToRoad(bounds.center());
            // Only the sides and the far end are tested here; what lies behind is dropped by the
            // endZ test below.
            if (std::abs(centre.x - middle) > halfWidth + bounds.extents().x || centre.z > farZ + bounds.extents().z)
                continue; // off this stretch of road
            bounds = {centre - bounds.extents(), centre + bounds.extents()};
        }
        thing.minX = bounds.min.x;
        thing.maxX = bounds.max.x;
        // Contact ends when the back of the runner's volume clears the far edge. An object from z
        // 110 to 112, with 0.4 of contact both ways, is met from 109.6 to 112.4.
        thing.endZ = bounds.max.z + view.contactBehind;
        if (thing.endZ < view.z) continue; // passed
        thing.z = bounds.min.z - view.contactAhead; // behind the character once contact began
        // Filling only up to the capacity keeps push_back from allocating. The caller must reserve
        // `out` beforehand: a vector without capacity receives nothing.
        if (out.size() < out.capacity()) out.push_back(thing);
    }
    std::sort(out.begin(), out.end(), [](const RoadThing& a, const RoadThing& b) { return a.z < b.z; });
}

} // namespace sf::game
