#include "game/bot/RoadScanner.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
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

bool RoadScanner::ReadRunner(RunnerView& view) const {
    const LinearCharacterController* runner = LinearCharacterController::Instance();
    const Transform* character = runner ? runner->player.Get() : nullptr;
    if (!character) return false;
    const Vec3 position = character->position();
    const float rigX = runner->transform().position().x;
    view.x = position.x;
    view.z = position.z;
    view.lowX = rigX + runner->bounds.x;
    view.highX = rigX + runner->bounds.y;
    view.forwardSpeed = runner->movementSpeed;
    view.sidewaysSpeed = runner->maxHorizontalSpeed;
    if (const Player* player = Player::Instance())
        if (const Collider* volume = player->contactVolume.Get()) {
            // The volume follows the weapon's length forward, so contact begins well ahead of the character.
            const Bounds bounds = volume->bounds();
            view.halfWidth = bounds.extents().x;
            view.contactAhead = bounds.max.z - position.z;
            view.contactBehind = position.z - bounds.min.z;
        }
    if (const Gun* gun = GunManager::CurrentGun()) {
        view.stickmen = gun->stickmenCount();
        view.gunDamage = gun->damage;
        view.fireInterval = gun->_fireInterval;
        view.gunRange = gun->_productRange;
        if (const Transform* muzzle = gun->_firingPoint.Get()) view.muzzleOffset = muzzle->position().x - position.x;
    } else {
        view.stickmen = 0;
    }
    return true;
}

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
        thing.kind = RoadThingKind::Breakable;
        thing.damage = breakable->damage;
        thing.health = breakable->health;
        thing.worth = Worth(*breakable);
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

void RoadScanner::ReadAhead(const RunnerView& view, float distance, std::vector<RoadThing>& out) {
    out.clear();
    // The stretch of road from the back of the contact volume to `distance` past its front, as
    // wide as the runner could ever reach and as tall as anything on it.
    const float nearZ = view.z - view.contactBehind;
    const float farZ = view.z + view.contactAhead + distance;
    const float middle = 0.5f * (view.lowX + view.highX);
    const Vec3 halfExtents{0.5f * std::abs(view.highX - view.lowX) + kSideReach, kHeight, 0.5f * (farZ - nearZ)};
    Physics::OverlapBox({middle, kHeight, 0.5f * (nearZ + farZ)}, halfExtents, colliders, kIdentityRotation,
                        LayerMask::Everything(), QueryTriggerInteraction::Collide);
    for (const Collider* collider : colliders) {
        if (!collider->isTrigger()) continue; // solid bodies are scenery; everything that reacts is a trigger
        RoadThing thing;
        if (!Classify(*collider, thing)) continue;
        const Bounds bounds = collider->bounds();
        thing.minX = bounds.min.x;
        thing.maxX = bounds.max.x;
        thing.endZ = bounds.max.z + view.contactBehind;
        if (thing.endZ < view.z) continue; // passed
        thing.z = bounds.min.z - view.contactAhead; // behind the character once contact began
        if (out.size() < out.capacity()) out.push_back(thing);
    }
    std::sort(out.begin(), out.end(), [](const RoadThing& a, const RoadThing& b) { return a.z < b.z; });
}

} // namespace sf::game
