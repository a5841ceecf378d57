#pragma once
// The collision world of one scene, on Bullet's collision world: its broadphase finds the pairs
// and its narrowphase the contact points of solid pairs. Triggers and queries use our own exact
// tests (ColliderShape); the integrator for simulated bodies is ours, simple and deterministic.
// Colliders and bodies join while enabled. Each fixed step, after the FixedUpdate hooks:
//   1. simulated bodies move (gravity, forces, drag) and write their Transforms;
//   2. colliders whose Transform changed (Transform::worldVersion) are synced into Bullet;
//   3. contacts are found; simulated bodies are pushed out of solid colliders;
//   4. trigger overlaps are reported (TriggerTracker), after the whole step was computed.
// A collider of a body with continuousTriggers meets the triggers on its whole way since the
// last step, not only those where it is now.
// An overlap counts when one side is a trigger and one side has a Rigidbody; two colliders of
// one body never meet, and layer pairs switched off in Physics never meet. Queries sync moved
// colliders first, so a move made earlier in the frame is seen. Queries skip colliders whose
// object or component is being destroyed, as scene queries do. Queries see triggers unless told
// otherwise (Physics::queriesHitTriggers), so volumes that bodies pass through can still be
// found by rays and boxes.
//
// [SECTION] queries   [SECTION] step   [SECTION] membership

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/scene/SceneSystem.h"

namespace sf {

class Collider;
class Rigidbody;

class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // [SECTION] queries
    // The nearest collider the ray enters within `maxDistance` (ties: the older collider). A ray
    // starting inside a collider does not hit that one. A zero direction logs and misses.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                 LayerMask mask = LayerMask::Everything(),
                 QueryTriggerInteraction triggerQuery = QueryTriggerInteraction::UseGlobal);
    // Fills `results` (cleared first) with the colliders touching the box (touching counts),
    // oldest first.
    size_t OverlapBox(const Vec3& center, const Vec3& halfExtents, std::vector<Collider*>& results,
                      const Quat& rotation = kIdentityRotation, LayerMask mask = LayerMask::Everything(),
                      QueryTriggerInteraction triggerQuery = QueryTriggerInteraction::UseGlobal);

    [[nodiscard]] size_t colliderCount() const noexcept { return members.size(); }
    [[nodiscard]] size_t bodyCount() const noexcept { return bodies.size(); }
    [[nodiscard]] size_t triggerOverlapCount() const noexcept { return triggers.overlapCount(); }

    // [SECTION] step
    void FixedStep() override;
    void OnObjectMoved(GameObject& object, Scene& destination) override;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Backend;
    // A collider in the world, with what the per-query check reads kept together.
    struct Member {
        Collider* collider;
        const Transform* transform;
        std::uint64_t version; // the Transform::worldVersion synced; 0 asks for a sync
    };

    // [SECTION] membership
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    void Invalidate(const Collider& collider) noexcept;
    void MarkFilterChanged(Collider& collider) noexcept;

    void SyncMoved();   // before a query: moved or reshaped colliders
    void SyncForStep(); // also layer changes and a new layer matrix
    void Sync(Member& member, std::uint64_t version);
    bool ResolveBody(Collider& collider); // true when the body changed
    // Another body of the same object takes its place in bodyOnObject, if there is one.
    void ForgetBodyOnObject(const Rigidbody& body);
    void Rejoin(Collider& collider);      // re-made pairs after a filter change
    void Integrate();
    void FindContacts(); // trigger overlaps, and Bullet's contact points for solid pairs
    void StretchOverTheWay(); // broadphase boxes of sweeping colliders cover their way
    [[nodiscard]] static bool Sweeps(const Collider& collider) noexcept;
    [[nodiscard]] static bool TriggersMeet(const Collider& a, const Collider& b) noexcept;
    void PushSolids();
    void PushApart(Collider& a, Collider& b, const Vec3& normalTowardA, float depth);
    [[nodiscard]] static bool PairMatters(const Collider& a, const Collider& b) noexcept;

    std::unique_ptr<Backend> backend;
    std::vector<Member> members; // order changes on removal
    std::vector<Rigidbody*> bodies;
    // The first body of each object that has one: a collider finds its body up its hierarchy
    // without looking at every component of every object above it.
    std::unordered_map<const Transform*, Rigidbody*> bodyOnObject;
    std::vector<Collider*> scratch; // query candidates and subtree scans
    TriggerTracker triggers;
    std::uint64_t matrixVersion;     // Physics' layer matrix this world's pairs follow
    bool warnedBadDirection = false; // a bad ray is logged once per scene, not every frame
};

} // namespace sf
