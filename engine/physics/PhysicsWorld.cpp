/*
 * Mirrors a scene's colliders into a Bullet collision world, answers ray and box queries, and runs
 * the fixed step. Bullet's broadphase proposes candidates; the exact shape tests decide queries
 * and trigger overlaps, while Bullet's contact points drive the pushes between solids. Each member
 * stores the transform version it was last synced at, so a query or step refreshes just what
 * changed. A step moves the bodies, syncs, finds contacts, then pushes, and each stage needs the
 * results of the one before. Whatever changes the answer of PairMatters must mark the collider's
 * filter dirty, because Bullet keeps the pairs it has accepted.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace sf {
namespace {

constexpr float kMaxRayLength = 1e6f; // an endless ray is cut here, far beyond any scene
constexpr size_t kReserved = 1024;

Collider* ColliderOf(const btCollisionObject* object) {
    return static_cast<Collider*>(object->getUserPointer());
}

Collider* ColliderOf(const btBroadphaseProxy* proxy) {
    return ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Being destroyed: queries and new contacts stop seeing it at once, as the scene's queries do.
bool Touchable(const Collider& c) noexcept {
    return !c.isDestroying() && !c.gameObject().isDestroying();
}

// UseGlobal falls back on the engine setting; callers work this out once, before their candidate
// loop.
bool HitsTriggers(QueryTriggerInteraction triggerQuery) noexcept {
    return triggerQuery == QueryTriggerInteraction::UseGlobal
               ? Physics::queriesHitTriggers()
               : triggerQuery == QueryTriggerInteraction::Collide;
}

// Reads the layer from the game object rather than syncedLayer, so a query sees a layer change
// before the next step has synced it.
bool Accepts(const Collider& c, LayerMask mask, bool hitTriggers) noexcept {
    return mask.Contains(c.gameObject().layer()) && (hitTriggers || !c.isTrigger()) && Touchable(c);
}

// Every collider whose broadphase box the ray crosses; the exact test follows.
struct RayCandidates final : btBroadphaseRayCallback {
    std::vector<Collider*>& out;

    RayCandidates(std::vector<Collider*>& candidates, const Vec3& unitDirection, float length)
        : out(candidates) {
        // Bullet's box test wants the inverse direction and its signs. Straight down, (0, -1, 0),
        // gives inverses of large, -1, large and signs 0, 1, 0; the large value stands in for
        // dividing by zero.
        for (int axis = 0; axis < 3; ++axis) {
            const float d = unitDirection[axis];
            m_rayDirectionInverse[axis] = d == 0.0f ? BT_LARGE_FLOAT : 1.0f / d;
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(ColliderOf(proxy));
        return true;
    }
};

// Collects the colliders whose broadphase boxes meet the query's box. Those boxes may be larger
// than the shapes, so OverlapBox still tests each one exactly.
struct BoxCandidates final : btBroadphaseAabbCallback {
    std::vector<Collider*>& out;

    explicit BoxCandidates(std::vector<Collider*>& candidates) : out(candidates) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(ColliderOf(proxy));
        return true;
    }
};

} // namespace

// Owns the Bullet objects. Members are built in the order written and destroyed in reverse: the
// dispatcher needs the configuration, the world needs all three parts, and the filter must outlive
// the pair cache that points to it.
struct PhysicsWorld::Backend {
    struct PairFilter final : btOverlapFilterCallback {
        // Takes the place of Bullet's own group and mask test. Bullet asks when it is about to add
        // a pair, not again for pairs it already holds, which is why Rejoin exists.
        bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
            return PairMatters(*ColliderOf(first), *ColliderOf(second));
        }
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    PairFilter filter;
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    Backend() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // New pairs are found once per step, tree against tree, rather than at every move; the
        // boxes of moving colliders stretch ahead by their size twice over, so a collider going
        // a few hundredths a step updates the tree every few steps. The exact tests decide.
        broadphase.m_deferedcollide = true;
        broadphase.m_prediction = 2.0f;
        world.setForceUpdateAllAabbs(false); // we update the boxes of what moved
    }
};

PhysicsWorld::PhysicsWorld(Scene&)
    : backend(std::make_unique<Backend>()), matrixVersion(Physics::layerMatrixVersion()) {
    members.reserve(kReserved);
    bodies.reserve(kReserved);
    scratch.reserve(kReserved);
}

PhysicsWorld::~PhysicsWorld() {
    // The scene destroys its objects first, so normally nothing is left to let go of.
    for (const Member& m : members) {
        // The proxies belong to the colliders, which may live on, so their objects leave Bullet
        // before it is torn down and the back pointers are cleared.
        backend->world.removeCollisionObject(&m.collider->proxy->object);
        m.collider->world = nullptr;
        m.collider->body = nullptr;
    }
    for (Rigidbody* b : bodies)
        b->world = nullptr;
}

// [SECTION] queries

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggerQuery) {
    // Reset before any return, so a null collider means no hit so far, both in the loop and for
    // the caller.
    hit = RaycastHit{};
    const float length = glm::length(direction);
    // Written so that NaN fails too. The warning comes once per world, or a bad ray cast every
    // frame would flood the log.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        if (!std::exchange(warnedBadDirection, true))
            Log::Warning("Raycast needs a non-zero, finite direction; it hits nothing");
        return false;
    }
    // Turns away NaN as well as negative distances.
    if (!(maxDistance >= 0.0f)) return false;
    const Vec3 unit = direction / length;
    // The end point must be finite: with an infinite reach, an axis where `unit` is 0 would give 0
    // times infinity, which is NaN.
    const float reach = std::min(maxDistance, kMaxRayLength);
    SyncMoved();

    scratch.clear();
    RayCandidates candidates(scratch, unit, reach);
    backend->broadphase.rayTest(ToBullet(origin), ToBullet(origin + unit * reach), candidates);
    const bool hitTriggers = HitsTriggers(triggerQuery);
    for (Collider* c : scratch) {
        if (!Accepts(*c, mask, hitTriggers)) continue;
        float distance = 0.0f;
        Vec3 normal(0.0f);
        if (!c->synced.Raycast(origin, unit, reach, distance, normal)) continue;
        // The nearest hit wins, and at equal distance the lower serial, so the result does not
        // depend on the order in which the broadphase lists candidates.
        if (hit.collider &&
            (distance > hit.distance || (distance == hit.distance && c->serial() > hit.collider->serial())))
            continue;
        hit = {c, origin + unit * distance, normal, distance};
    }
    return hit.collider != nullptr;
}

size_t PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, std::vector<Collider*>& results,
                                const Quat& rotation, LayerMask mask, QueryTriggerInteraction triggerQuery) {
    results.clear();
    SyncMoved();
    ColliderShape box;
    box.kind = ColliderShape::Kind::Box;
    box.position = center;
    // The rotation may come in unnormalised and the half extents negative; both are put right
    // before the shape is used.
    box.rotation = glm::normalize(rotation);
    box.halfExtents = glm::abs(halfExtents);
    const Bounds reach = box.WorldBounds();

    scratch.clear();
    BoxCandidates candidates(scratch);
    backend->broadphase.aabbTest(ToBullet(reach.min), ToBullet(reach.max), candidates);
    const bool hitTriggers = HitsTriggers(triggerQuery);
    for (Collider* c : scratch)
        if (Accepts(*c, mask, hitTriggers) && box.Overlaps(c->synced)) results.push_back(c);
    // Broadphase order shifts as its tree changes; sorting by serial gives callers a stable order.
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    return results.size();
}

// [SECTION] step

void PhysicsWorld::FixedStep() {
    // Integration comes first so that contacts are found at the new poses. Trigger overlaps are
    // gathered inside FindContacts, and closing the step comes last, after the solids have been
    // pushed.
    Integrate();
    SyncForStep();
    FindContacts();
    PushSolids();
    triggers.EndStep();
}

void PhysicsWorld::Integrate() {
    // Read once, so all bodies in a step fall under the same gravity.
    const Vec3 gravity = Physics::gravity();
    for (size_t i = 0; i < bodies.size(); ++i)
        if (!bodies[i]->kinematic) bodies[i]->Integrate(Time::fixedStep(), gravity);
}

void PhysicsWorld::SyncMoved() {
    // Run before each query, so it sees moves made since the last step. Layer and matrix changes
    // are left to SyncForStep, as they affect pairs and not queries.
    for (Member& m : members)
        if (const std::uint64_t version = m.transform->worldVersion(); version != m.version) Sync(m, version);
}

void PhysicsWorld::SyncForStep() {
    // A changed matrix can alter the answer for any pair. Version 0 forces every member through
    // Sync below, where the dirty flag makes it rejoin.
    if (matrixVersion != Physics::layerMatrixVersion()) {
        matrixVersion = Physics::layerMatrixVersion();
        for (Member& m : members) {
            m.collider->filterDirty = true;
            m.version = 0;
        }
    }
    for (Member& m : members) {
        const std::uint64_t version = m.transform->worldVersion();
        // A layer change does not show in the transform's version, so it is compared separately.
        if (version != m.version || m.collider->gameObject().layer() != m.collider->syncedLayer)
            Sync(m, version);
    }
}

void PhysicsWorld::Sync(Member& m, std::uint64_t version) {
    Collider& c = *m.collider;
    const Transform& t = *m.transform;
    // A new parent may bring the collider under another body, or out from under its own.
    const bool reparented = t.parent() != c.syncedParent;
    c.syncedParent = t.parent();
    if ((reparented || (c.body && !t.IsChildOf(c.body->transform()))) && ResolveBody(c)) c.filterDirty = true;
    if (const int layer = c.gameObject().layer(); layer != c.syncedLayer) {
        c.syncedLayer = layer;
        c.filterDirty = true;
    }
    // The exact tests read `synced` and Bullet reads the proxy; both are set here together so they
    // describe the same pose.
    c.synced = c.worldShape();
    c.proxy->Apply(c.synced);
    m.version = version;
    // Rejoining computes a new box as well, so the plain box update is needed only when the
    // filter's answer still stands.
    if (c.filterDirty)
        Rejoin(c);
    else
        backend->world.updateSingleAabb(&c.proxy->object);
}

void PhysicsWorld::Invalidate(const Collider& c) noexcept {
    // Version 0 stands for "not synced" and makes the next sync take this member. This relies on
    // worldVersion never returning 0.
    members[c.worldSlot].version = 0;
}

void PhysicsWorld::FindContacts() {
    btCollisionDispatcher& dispatcher = backend->dispatcher;
    // Points from the last step are dropped: each step pushes by what touches now, nothing older.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    // Must come before the pair search, which would otherwise see only the boxes at the end of the
    // way.
    StretchOverTheWay();
    backend->broadphase.calculateOverlappingPairs(&dispatcher);

    // Trigger pairs need only a yes or no, which our exact tests give; solid pairs get Bullet's
    // contact points, for the pushes.
    triggers.BeginStep();
    btBroadphasePairArray& pairs = backend->world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        Collider& a = *ColliderOf(pair.m_pProxy0);
        Collider& b = *ColliderOf(pair.m_pProxy1);
        if (!Touchable(a) || !Touchable(b)) continue;
        // One trigger is enough to make the pair a trigger pair, which is never pushed apart.
        if (a.trigger || b.trigger) {
            if (TriggersMeet(a, b)) triggers.AddOverlap(a, b);
        } else {
            btCollisionDispatcher::defaultNearCallback(pair, dispatcher, backend->world.getDispatchInfo());
        }
    }
    // Only now, as StretchOverTheWay and TriggersMeet above still needed the old start positions
    // and teleport flags. The present centre becomes the start of the next step's way.
    for (Member& m : members)
        m.collider->stepStart = m.collider->synced.position;
    for (Rigidbody* b : bodies)
        b->teleported = false;
}

bool PhysicsWorld::Sweeps(const Collider& c) noexcept {
    // A teleported body jumped without travelling, so nothing between its old and new place may
    // count as met.
    return c.body && c.body->continuousTriggers && !c.body->teleported;
}

void PhysicsWorld::StretchOverTheWay() {
    for (Member& m : members) {
        Collider& c = *m.collider;
        if (!Sweeps(c) || c.stepStart == c.synced.position) continue;
        // The box covers the way since the last step, so the pairs along it are found.
        Bounds reach = c.synced.WorldBounds();
        // Only the centre differs at the start; rotation and size are the present ones. A box of
        // half size 0.5 that went from x 0 to 4 gets a reach from -0.5 to 4.5.
        ColliderShape start = c.synced;
        start.position = c.stepStart;
        reach.Encapsulate(start.WorldBounds());
        backend->broadphase.setAabb(c.proxy->object.getBroadphaseHandle(), ToBullet(reach.min), ToBullet(reach.max),
                                    &backend->dispatcher);
        m.version = 0; // back to its own box at the next sync
    }
}

bool PhysicsWorld::TriggersMeet(const Collider& a, const Collider& b) noexcept {
    // When neither side sweeps, only the present poses count.
    if (!Sweeps(a) && !Sweeps(b)) return a.synced.Overlaps(b.synced);
    // A side that does not sweep starts where it is now, so it stands still while the other one
    // travels.
    const Vec3 fromA = Sweeps(a) ? a.stepStart : a.synced.position;
    const Vec3 fromB = Sweeps(b) ? b.stepStart : b.synced.position;
    return a.synced.MeetsOnTheWay(fromA, b.synced, fromB);
}

void PhysicsWorld::PushSolids() {
    btCollisionDispatcher& dispatcher = backend->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold.getNumContacts();
        if (count == 0) continue;
        // One push per manifold, from its deepest point; pushing for each point would move a
        // resting box several times over. Distances are negative when sunk in: of 0.01, -0.03 and
        // -0.1 the last is taken, giving a depth of 0.1.
        int deepest = 0;
        for (int p = 1; p < count; ++p)
            if (manifold.getContactPoint(p).getDistance() < manifold.getContactPoint(deepest).getDistance())
                deepest = p;
        const btManifoldPoint& point = manifold.getContactPoint(deepest);
        if (point.getDistance() >= 0.0f) continue; // near, not sunk in
        // The normal on B points toward A, the direction PushApart expects for its first collider.
        PushApart(*ColliderOf(manifold.getBody0()), *ColliderOf(manifold.getBody1()),
                  FromBullet(point.m_normalWorldOnB), -point.getDistance());
    }
    // Bodies apply their pushes only after every manifold has been handled.
    for (size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->ApplyPush();
}

void PhysicsWorld::PushApart(Collider& a, Collider& b, const Vec3& normalTowardA, float depth) {
    Rigidbody* bodyA = a.body && !a.body->kinematic ? a.body : nullptr;
    Rigidbody* bodyB = b.body && !b.body->kinematic ? b.body : nullptr;
    // Kinematic and static sides do not give way; two simulated bodies share by mass.
    const float giveA = bodyA ? 1.0f / bodyA->bodyMass : 0.0f;
    const float giveB = bodyB ? 1.0f / bodyB->bodyMass : 0.0f;
    const float total = giveA + giveB;
    // Neither side can move; this also avoids dividing by zero.
    if (total <= 0.0f) return;
    if (bodyA) bodyA->PushOut(normalTowardA, depth * giveA / total);
    if (bodyB) bodyB->PushOut(-normalTowardA, depth * giveB / total);
}

bool PhysicsWorld::PairMatters(const Collider& a, const Collider& b) noexcept {
    // Comes first, so the check after it compares two colliders of which at least one has a body.
    if (!a.body && !b.body) return false; // two static colliders never meet
    if (a.body == b.body) return false;   // parts of one body
    // Uses the synced layers, so the answer changes only when Sync has also marked the collider to
    // rejoin.
    if (!Physics::LayersCollide(a.syncedLayer, b.syncedLayer)) return false;
    if (a.trigger || b.trigger) return true;
    const bool simulated = (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
    return simulated; // a solid contact only matters when it can push something
}

// [SECTION] membership

void PhysicsWorld::Add(Collider& c) {
    assert(!c.world && "a collider joins one world at a time");
    // Made at the first join and kept by the collider, so leaving and joining again, even in
    // another world, reuses it. The user pointer is how ColliderOf finds the way back from Bullet.
    if (!c.proxy) {
        c.proxy = std::make_unique<ColliderProxy>(c.worldShape().kind);
        c.proxy->object.setUserPointer(&c);
    }
    const Transform& t = c.transform();
    c.world = this;
    c.worldSlot = members.size();
    // The version is stored as current because the pose is synced right below, so the next sync
    // has nothing to redo.
    members.push_back({&c, &t, t.worldVersion()});

    c.syncedParent = t.parent();
    ResolveBody(c);
    c.syncedLayer = c.gameObject().layer();
    c.synced = c.worldShape();
    c.stepStart = c.synced.position; // a collider joining has come no way yet
    // Must come before the object is added, since Bullet computes its first box from the object's
    // pose at that moment.
    c.proxy->Apply(c.synced);
    c.filterDirty = false;
    backend->world.addCollisionObject(&c.proxy->object);
}

void PhysicsWorld::Remove(Collider& c) {
    backend->world.removeCollisionObject(&c.proxy->object);
    // The last member fills the gap, so removal costs the same at any size but changes the order.
    // Removing A from A, B, C leaves C, B, and C's slot becomes 0. Removing the last member works
    // too, as it replaces itself.
    members[c.worldSlot] = members.back();
    members[c.worldSlot].collider->worldSlot = c.worldSlot;
    members.pop_back();
    c.world = nullptr;
    c.body = nullptr;
    triggers.Forget(c); // runs hooks: last, once the collider is fully out
}

void PhysicsWorld::Add(Rigidbody& b) {
    assert(!b.world && "a body joins one world at a time");
    b.world = this;
    b.worldSlot = bodies.size();
    bodies.push_back(&b);
    // If the object already has a body in the table, that one stays; ForgetBodyOnObject lets
    // another take over later.
    bodyOnObject.try_emplace(&b.transform(), &b);
    scratch.clear();
    b.gameObject().GetComponentsInChildren(scratch);
    // Colliders that joined earlier may now have this body as their nearest. Those not in this
    // world yet look it up when they are added.
    for (Collider* c : scratch)
        if (c->world == this && ResolveBody(*c)) MarkFilterChanged(*c);
}

void PhysicsWorld::Remove(Rigidbody& b) {
    // The last body fills the gap, as with colliders.
    Rigidbody* moved = bodies.back();
    bodies[b.worldSlot] = moved;
    moved->worldSlot = b.worldSlot;
    bodies.pop_back();
    b.world = nullptr;
    // The body must be out of both `bodies` and the table before its colliders look again, or they
    // would find it once more.
    ForgetBodyOnObject(b);
    for (const Member& m : members)
        if (m.collider->body == &b) {
            ResolveBody(*m.collider);
            MarkFilterChanged(*m.collider);
        }
}

void PhysicsWorld::BodyChanged(Rigidbody& b) {
    // PairMatters depends on whether a body is kinematic, so its colliders have to be filtered
    // again at the next sync.
    for (const Member& m : members)
        if (m.collider->body == &b) MarkFilterChanged(*m.collider);
}

void PhysicsWorld::MarkFilterChanged(Collider& c) noexcept {
    // The flag alone does nothing until Sync runs; invalidating makes sure that happens even if
    // the collider never moves. The collider must be a member, since its slot is used as an index.
    c.filterDirty = true;
    Invalidate(c);
}

void PhysicsWorld::ForgetBodyOnObject(const Rigidbody& b) {
    const auto entry = bodyOnObject.find(&b.transform());
    // If another body on the same object holds the entry, removing this one changes nothing.
    if (entry == bodyOnObject.end() || entry->second != &b) return;
    bodyOnObject.erase(entry);
    // Another body on the same object takes the entry over, so its colliders do not turn static.
    for (Rigidbody* other : bodies)
        if (&other->transform() == &b.transform()) {
            bodyOnObject.emplace(&other->transform(), other);
            return;
        }
}

bool PhysicsWorld::ResolveBody(Collider& c) {
    Rigidbody* found = nullptr;
    // Climbs from the collider's own object toward the root and stops at the first body, so the
    // nearest one wins. Finding none leaves the collider static.
    for (const Transform* t = &c.transform(); t && !found; t = t->parent())
        if (const auto entry = bodyOnObject.find(t); entry != bodyOnObject.end()) found = entry->second;
    const bool changed = found != c.body;
    c.body = found;
    return changed;
}

void PhysicsWorld::Rejoin(Collider& c) {
    c.filterDirty = false;
    // Taking the object out drops its cached pairs, and adding it again makes Bullet ask the
    // filter afresh.
    backend->world.removeCollisionObject(&c.proxy->object);
    backend->world.addCollisionObject(&c.proxy->object);
}

void PhysicsWorld::OnObjectMoved(GameObject& object, Scene& destination) {
    PhysicsWorld& target = destination.System<PhysicsWorld>();
    const auto& components = object.components();
    // Goes by index and reads the size each time, because removing a collider runs hooks that may
    // change the component list.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (auto* c = dynamic_cast<Collider*>(component); c && c->world == this) {
            Remove(*c); // its overlaps here end
            // Those hooks may also have disabled the collider or put it in a world already, so
            // both are checked again.
            if (!c->world && c->isActiveAndEnabled()) target.Add(*c);
        } else if (auto* b = dynamic_cast<Rigidbody*>(component); b && b->world == this) {
            Remove(*b);
            // Adding the body also claims colliders that reached the target before it, so the
            // order of the components does not matter.
            target.Add(*b);
        }
    }
}

} // namespace sf
