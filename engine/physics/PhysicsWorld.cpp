#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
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

constexpr float kMaxRayLength = 1e6f; // an endless ray is cut here, far beyond any level
constexpr size_t kReserved = 1024;

Collider* ColliderOf(const btCollisionObject* object) { return static_cast<Collider*>(object->getUserPointer()); }

Collider* ColliderOf(const btBroadphaseProxy* proxy) {
    return ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Being destroyed: queries and new contacts stop seeing it at once, as the scene's queries do.
bool Touchable(const Collider& c) noexcept { return !c.isDestroying() && !c.gameObject().isDestroying(); }

bool HitsTriggers(QueryTriggerInteraction triggerQuery) noexcept {
    return triggerQuery == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers()
                                                          : triggerQuery == QueryTriggerInteraction::Collide;
}

bool Accepts(const Collider& c, LayerMask mask, bool hitTriggers) noexcept {
    return mask.Contains(c.gameObject().layer()) && (hitTriggers || !c.isTrigger()) && Touchable(c);
}

// Every collider whose broadphase box the ray crosses; the exact test follows.
struct RayCandidates final : btBroadphaseRayCallback {
    std::vector<Collider*>& out;

    RayCandidates(std::vector<Collider*>& candidates, const btVector3& from, const btVector3& to)
        : out(candidates) {
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(ColliderOf(proxy));
        return true;
    }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    std::vector<Collider*>& out;
    const btCollisionObject* query;
    LayerMask mask;
    bool hitTriggers;

    OverlapCollector(std::vector<Collider*>& results, const btCollisionObject* queryObject, LayerMask layers,
                     bool triggers)
        : out(results), query(queryObject), mask(layers), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(*ColliderOf(proxy), mask, hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        if (point.getDistance() > 0.0f) return 0.0f;
        const btCollisionObject* other = first->getCollisionObject() == query ? second->getCollisionObject()
                                                                              : first->getCollisionObject();
        Collider* c = ColliderOf(other);
        if (out.empty() || out.back() != c) out.push_back(c); // a collider's points come together
        return 0.0f;
    }
};

} // namespace

struct PhysicsWorld::Backend {
    struct PairFilter final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
            return PairMatters(*ColliderOf(first), *ColliderOf(second));
        }
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    PairFilter filter;
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btBoxShape queryBox{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject queryObject;

    Backend() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false); // we update the boxes of what moved
        queryObject.setCollisionShape(&queryBox);
    }
};

PhysicsWorld::PhysicsWorld(Scene&) : backend(std::make_unique<Backend>()), matrixVersion(Physics::layerMatrixVersion()) {
    colliders.reserve(kReserved);
    bodies.reserve(kReserved);
    scratch.reserve(kReserved);
}

PhysicsWorld::~PhysicsWorld() {
    // The scene destroys its objects first, so normally nothing is left to let go of.
    for (Collider* c : colliders) {
        backend->world.removeCollisionObject(&c->proxy->object);
        c->world = nullptr;
        c->body = nullptr;
    }
    for (Rigidbody* b : bodies) b->world = nullptr;
}

// [SECTION] queries

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggerQuery) {
    hit = RaycastHit{};
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !std::isfinite(length)) {
        if (!std::exchange(warnedBadDirection, true))
            Log::Warning("Raycast needs a non-zero, finite direction; it hits nothing");
        return false;
    }
    if (!(maxDistance >= 0.0f)) return false;
    const Vec3 unit = direction / length;
    const float reach = std::min(maxDistance, kMaxRayLength);
    SyncAll();

    scratch.clear();
    RayCandidates candidates(scratch, ToBullet(origin), ToBullet(origin + unit * reach));
    backend->broadphase.rayTest(ToBullet(origin), ToBullet(origin + unit * reach), candidates);
    const bool hitTriggers = HitsTriggers(triggerQuery);
    for (Collider* c : scratch) {
        if (!Accepts(*c, mask, hitTriggers)) continue;
        float distance = 0.0f;
        Vec3 normal(0.0f);
        if (!c->synced.Raycast(origin, unit, reach, distance, normal)) continue;
        if (hit.collider && (distance > hit.distance || (distance == hit.distance && c->serial() > hit.collider->serial())))
            continue;
        hit = {c, origin + unit * distance, normal, distance};
    }
    return hit.collider != nullptr;
}

size_t PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, std::vector<Collider*>& results,
                                const Quat& rotation, LayerMask mask, QueryTriggerInteraction triggerQuery) {
    results.clear();
    SyncAll();
    ResizeBox(backend->queryBox, glm::abs(halfExtents));
    backend->queryObject.setWorldTransform(btTransform(ToBullet(glm::normalize(rotation)), ToBullet(center)));
    OverlapCollector collector(results, &backend->queryObject, mask, HitsTriggers(triggerQuery));
    backend->world.contactTest(&backend->queryObject, collector);
    std::sort(results.begin(), results.end(), [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    results.erase(std::unique(results.begin(), results.end()), results.end());
    return results.size();
}

// [SECTION] step

void PhysicsWorld::FixedStep() {
    Integrate();
    SyncAll();
    FindContacts();
    CollectContacts();
    triggers.EndStep();
}

void PhysicsWorld::Integrate() {
    const Vec3 gravity = Physics::gravity();
    for (size_t i = 0; i < bodies.size(); ++i)
        if (!bodies[i]->kinematic) bodies[i]->Integrate(Time::fixedDeltaTime, gravity);
}

void PhysicsWorld::SyncAll() {
    if (matrixVersion != Physics::layerMatrixVersion()) {
        matrixVersion = Physics::layerMatrixVersion();
        for (Collider* c : colliders) c->filterDirty = true;
    }
    for (Collider* c : colliders) Sync(*c);
}

void PhysicsWorld::Sync(Collider& c) {
    const Transform& t = c.transform();
    const std::uint64_t version = t.worldVersion();
    const int layer = c.gameObject().layer();
    if (version == c.syncedVersion && layer == c.syncedLayer && !c.shapeDirty && !c.filterDirty) return;
    if (version != c.syncedVersion) {
        // A new parent may bring the collider under another body, or out from under its own.
        const bool reparented = t.parent() != c.syncedParent;
        c.syncedParent = t.parent();
        if ((reparented || (c.body && !t.IsChildOf(c.body->transform()))) && ResolveBody(c)) c.filterDirty = true;
    }
    if (layer != c.syncedLayer) {
        c.syncedLayer = layer;
        c.filterDirty = true;
    }
    c.synced = c.worldShape();
    c.proxy->Apply(c.synced);
    c.syncedVersion = version;
    c.shapeDirty = false;
    if (c.filterDirty) Rejoin(c);
    else backend->world.updateSingleAabb(&c.proxy->object);
}

void PhysicsWorld::FindContacts() {
    btCollisionDispatcher& dispatcher = backend->dispatcher;
    // Points from the last step are dropped: each step reports what touches now, nothing older.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    backend->broadphase.calculateOverlappingPairs(&dispatcher);
    dispatcher.dispatchAllCollisionPairs(backend->world.getPairCache(), backend->world.getDispatchInfo(), &dispatcher);
}

void PhysicsWorld::CollectContacts() {
    btCollisionDispatcher& dispatcher = backend->dispatcher;
    triggers.BeginStep();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold.getNumContacts();
        if (count == 0) continue;
        int deepest = 0;
        for (int p = 1; p < count; ++p)
            if (manifold.getContactPoint(p).getDistance() < manifold.getContactPoint(deepest).getDistance()) deepest = p;
        const btManifoldPoint& point = manifold.getContactPoint(deepest);
        if (point.getDistance() > 0.0f) continue; // near, not touching
        Collider& a = *ColliderOf(manifold.getBody0());
        Collider& b = *ColliderOf(manifold.getBody1());
        if (!Touchable(a) || !Touchable(b)) continue;
        if (a.trigger || b.trigger) triggers.AddOverlap(a, b);
        else if (point.getDistance() < 0.0f) PushApart(a, b, FromBullet(point.m_normalWorldOnB), -point.getDistance());
    }
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->ApplyPush();
}

void PhysicsWorld::PushApart(Collider& a, Collider& b, const Vec3& normalTowardA, float depth) {
    Rigidbody* bodyA = a.body && !a.body->kinematic ? a.body : nullptr;
    Rigidbody* bodyB = b.body && !b.body->kinematic ? b.body : nullptr;
    // Kinematic and static sides do not give way; two simulated bodies share by mass.
    const float giveA = bodyA ? 1.0f / bodyA->bodyMass : 0.0f;
    const float giveB = bodyB ? 1.0f / bodyB->bodyMass : 0.0f;
    const float total = giveA + giveB;
    if (total <= 0.0f) return;
    if (bodyA) bodyA->PushOut(normalTowardA, depth * giveA / total);
    if (bodyB) bodyB->PushOut(-normalTowardA, depth * giveB / total);
}

bool PhysicsWorld::PairMatters(const Collider& a, const Collider& b) noexcept {
    if (!a.body && !b.body) return false;   // two static colliders never meet
    if (a.body == b.body) return false;     // parts of one body
    if (!Physics::LayersCollide(a.syncedLayer, b.syncedLayer)) return false;
    if (a.trigger || b.trigger) return true;
    const bool simulated = (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
    return simulated; // a solid contact only matters when it can push something
}

// [SECTION] membership

void PhysicsWorld::Add(Collider& c) {
    assert(!c.world && "a collider joins one world at a time");
    if (!c.proxy) {
        c.proxy = std::make_unique<ColliderProxy>(c.worldShape().kind);
        c.proxy->object.setUserPointer(&c);
    }
    c.world = this;
    c.worldSlot = colliders.size();
    colliders.push_back(&c);

    const Transform& t = c.transform();
    c.syncedParent = t.parent();
    ResolveBody(c);
    c.syncedVersion = t.worldVersion();
    c.syncedLayer = c.gameObject().layer();
    c.synced = c.worldShape();
    c.proxy->Apply(c.synced);
    c.shapeDirty = c.filterDirty = false;
    backend->world.addCollisionObject(&c.proxy->object);
}

void PhysicsWorld::Remove(Collider& c) {
    backend->world.removeCollisionObject(&c.proxy->object);
    Collider* moved = colliders.back();
    colliders[c.worldSlot] = moved;
    moved->worldSlot = c.worldSlot;
    colliders.pop_back();
    c.world = nullptr;
    c.body = nullptr;
    triggers.Forget(c); // runs hooks: last, once the collider is fully out
}

void PhysicsWorld::Add(Rigidbody& b) {
    assert(!b.world && "a body joins one world at a time");
    b.world = this;
    b.worldSlot = bodies.size();
    bodies.push_back(&b);
    scratch.clear();
    b.gameObject().GetComponentsInChildren(scratch);
    for (Collider* c : scratch)
        if (c->world == this && ResolveBody(*c)) c->filterDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& b) {
    Rigidbody* moved = bodies.back();
    bodies[b.worldSlot] = moved;
    moved->worldSlot = b.worldSlot;
    bodies.pop_back();
    b.world = nullptr;
    for (Collider* c : colliders)
        if (c->body == &b) {
            ResolveBody(*c);
            c->filterDirty = true;
        }
}

void PhysicsWorld::BodyChanged(Rigidbody& b) {
    for (Collider* c : colliders)
        if (c->body == &b) c->filterDirty = true;
}

bool PhysicsWorld::ResolveBody(Collider& c) {
    Rigidbody* found = nullptr;
    for (const Transform* t = &c.transform(); t && !found; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->world == this) {
                found = body;
                break;
            }
    const bool changed = found != c.body;
    c.body = found;
    return changed;
}

void PhysicsWorld::Rejoin(Collider& c) {
    c.filterDirty = false;
    backend->world.removeCollisionObject(&c.proxy->object);
    backend->world.addCollisionObject(&c.proxy->object);
}

void PhysicsWorld::OnObjectMoved(GameObject& object, Scene& destination) {
    PhysicsWorld& target = destination.System<PhysicsWorld>();
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (auto* c = dynamic_cast<Collider*>(component); c && c->world == this) {
            Remove(*c); // its overlaps here end
            if (!c->world && c->isActiveAndEnabled()) target.Add(*c);
        } else if (auto* b = dynamic_cast<Rigidbody*>(component); b && b->world == this) {
            Remove(*b);
            target.Add(*b);
        }
    }
}

} // namespace sf
