/*
 * Keeps a pointer to the current engine's settings and passes queries on to the active scene's
 * world. Settings calls go through State(), so Attach must come before them. Worlds read gravity
 * and the layer matrix from here during their steps, and compare the matrix version with the one
 * they stored to learn that their pairs are out of date.
 */
#include "engine/physics/Physics.h"

#include <cassert>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"

namespace sf {
namespace {

// Not owned: the settings must outlive their use here, until Attach replaces or clears the
// pointer.
PhysicsSettings* current = nullptr;

PhysicsSettings& State() {
    assert(current && "make an Engine before using physics");
    return *current;
}

bool IsLayer(int layer) noexcept {
    return layer >= 0 && layer < LayerMask::kLayerCount;
}

} // namespace

Transform& RaycastHit::transform() const noexcept {
    return collider->transform();
}

PhysicsWorld* Physics::activeWorld() {
    Scene* scene = SceneManager::activeScene();
    return scene ? &scene->System<PhysicsWorld>() : nullptr;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
    // Without an active scene `hit` is not written, so read it only after a true result.
    PhysicsWorld* world = activeWorld();
    return world && world->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, mask, triggers);
}

size_t Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, std::vector<Collider*>& results,
                           const Quat& rotation, LayerMask mask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = activeWorld();
    if (!world) {
        // Results of an earlier call must not pass for an answer when there is no world.
        results.clear();
        return 0;
    }
    return world->OverlapBox(center, halfExtents, results, rotation, mask, triggers);
}

Vec3 Physics::gravity() noexcept {
    return State().gravity;
}
void Physics::SetGravity(const Vec3& gravity) noexcept {
    State().gravity = gravity;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) {
        Log::Warning("IgnoreLayerCollision: layers " + std::to_string(layerA) + " and " +
                     std::to_string(layerB) + " must be in 0..31; the matrix is unchanged");
        return;
    }
    // Both rows change together, which lets LayersCollide read just one. Ignoring 3 and 8 clears
    // bit 8 in row 3 and bit 3 in row 8; a layer paired with itself changes one bit.
    PhysicsSettings& s = State();
    const auto a = static_cast<size_t>(layerA), b = static_cast<size_t>(layerB);
    if (ignore) {
        s.collides[a] &= ~(1u << layerB);
        s.collides[b] &= ~(1u << layerA);
    } else {
        s.collides[a] |= 1u << layerB;
        s.collides[b] |= 1u << layerA;
    }
    // Rises even when the bits already had the wanted value; that only costs the worlds a rebuild
    // of their pairs.
    ++s.matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) noexcept {
    // A layer out of range counts as neither ignored nor colliding, so this is not simply the
    // opposite of LayersCollide.
    return IsLayer(layerA) && IsLayer(layerB) && !LayersCollide(layerA, layerB);
}

bool Physics::LayersCollide(int layerA, int layerB) noexcept {
    if (!IsLayer(layerA) || !IsLayer(layerB)) return false;
    return ((State().collides[static_cast<size_t>(layerA)] >> layerB) & 1u) != 0;
}

std::uint64_t Physics::layerMatrixVersion() noexcept {
    return State().matrixVersion;
}

bool Physics::queriesHitTriggers() noexcept {
    return State().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) noexcept {
    State().queriesHitTriggers = hit;
}

void Physics::Attach(PhysicsSettings* settings) noexcept { current = settings; }

PhysicsSettings& Physics::settings() { return State(); }

} // namespace sf
