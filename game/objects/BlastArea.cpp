/*
 * Collects the colliders in a box and passes the damage on to the breakables they belong to.
 * TakeDamage may set off another Hit before this one has returned, so depth counts the running
 * calls and gives each its own scratch list.
 */
#include "game/objects/BlastArea.h"

#include <deque>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Haptics.h"
#include "game/objects/Breakable.h"
#include "game/objects/BreakableObstacle.h"
#include "game/weapons/ParticleManager.h"

namespace sf::game {
namespace {

const Vec3 kHitMarkOffset{0.0f, 2.0f, 0.0f};

// One list per nesting level of a chain of blasts, kept for the next blast; a deque, so a deeper
// level's list never moves the ones being walked.
std::vector<Collider*>& Scratch(size_t depth) {
    // Shared by all calls without a lock, so Hit has to stay on one thread.
    static std::deque<std::vector<Collider*>> lists;
    while (lists.size() <= depth) lists.emplace_back().reserve(32);
    return lists[depth];
}

size_t depth = 0;

} // namespace

int BlastArea::Hit(const Vec3& center, const Vec3& halfSize, LayerMask mask, int damage, Targets targets) {
    std::vector<Collider*>& found = Scratch(depth);
    found.clear();
    Physics::OverlapBox(center, halfSize, found, kIdentityRotation, mask, QueryTriggerInteraction::Collide);
    // Raised only after this call has its list; a nested Hit would otherwise clear the list being
    // walked here.
    ++depth;
    int hit = 0;
    ParticleManager* particles = ParticleManager::Instance();
    for (Collider* collider : found) {
        Breakable* breakable = collider->gameObject().GetComponentInParent<Breakable>();
        // Passes over what is already on its way out, such as something broken earlier in the same
        // walk.
        if (!breakable || breakable->gameObject().isDestroying()) continue;
        if (targets == Targets::ObstaclesOnly && !dynamic_cast<BreakableObstacle*>(breakable)) continue;
        Haptics::Heavy();
        // Read before the damage, which may move, shrink or remove the target.
        const Vec3 at = breakable->transform().position();
        breakable->TakeDamage(damage);
        if (particles) particles->Launch(kHitMarkEffect, at + kHitMarkOffset, 1.0f);
        ++hit;
    }
    --depth;
    return hit;
}

} // namespace sf::game
