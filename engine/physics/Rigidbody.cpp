/*
 * Forces reach velocity by two routes: Force and Acceleration gather in pendingAcceleration until
 * Integrate applies them over dt, while Impulse and VelocityChange alter velocity at once. In a
 * step Integrate moves the Transform first; PushOut then gathers contact corrections in push and
 * trims velocity, and ApplyPush writes the sum to the Transform and clears it.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace sf {
namespace {

constexpr float kTiny = 1e-12f;

bool IsZero(const Vec3& v) noexcept {
    return glm::dot(v, v) == 0.0f;
}

} // namespace

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (kinematic == isKinematic) return;
    kinematic = isKinematic;
    // Forces gathered before the switch are dropped, or they would act once the body is simulated
    // again. Velocity is kept.
    pendingAcceleration = Vec3(0.0f);
    if (world) world->BodyChanged(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated test so that NaN fails it too; AddForce divides by the mass, so zero
    // must not get in.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("a Rigidbody's mass must be above zero; kept " + std::to_string(bodyMass));
        return;
    }
    bodyMass = mass;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (kinematic) return;
    switch (mode) {
    case ForceMode::Force:
        // Uses the mass at the time of the call. Force 10 on mass 2 at dt 0.02 adds 0.1 to
        // velocity in the next step; as an Impulse it adds 5 now.
        pendingAcceleration += force / bodyMass;
        break;
    case ForceMode::Acceleration:
        pendingAcceleration += force;
        break;
    case ForceMode::Impulse:
        velocity += force / bodyMass;
        break;
    case ForceMode::VelocityChange:
        velocity += force;
        break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vec3 centre = transform().position();
    const float distance = glm::length(centre - position);
    if (radius > 0.0f && distance > radius) return;
    // At distance 1 of radius 4 the factor is 0.75. The distance is measured from the real
    // position, not from the lowered point used for the direction.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    const Vec3 away = centre - (position - Vec3s::up * upwardsModifier);
    // A body right on the point has no direction, and normalizing a zero vector would give NaN.
    const Vec3 direction = glm::dot(away, away) > kTiny ? glm::normalize(away) : Vec3s::up;
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::OnEnable() {
    scene().System<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
    if (world) world->Remove(*this);
}

void Rigidbody::Integrate(float dt, const Vec3& gravity) {
    velocity += (pendingAcceleration + (useGravity ? gravity : Vec3(0.0f))) * dt;
    pendingAcceleration = Vec3(0.0f);
    // Drag 0.5 at dt 0.02 keeps 0.99 of the velocity. The clamp stops a large drag * dt from
    // reversing the motion.
    velocity *= std::max(0.0f, 1.0f - drag * dt);
    const float spin = glm::length(angularVelocity);
    if (spin > maxAngularVelocity) angularVelocity *= std::max(0.0f, maxAngularVelocity) / spin;
    angularVelocity *= std::max(0.0f, 1.0f - angularDrag * dt);
    if (IsZero(velocity) && IsZero(angularVelocity)) return;

    Transform& t = transform();
    const Vec3 position = t.position() + velocity * dt;
    Quat rotation = t.rotation();
    if (!IsZero(angularVelocity)) {
        const Quat spinRate(0.0f, angularVelocity.x, angularVelocity.y, angularVelocity.z);
        // First-order step of the rotation, with spinRate on the left because the spin is about
        // world axes. The sum is no longer of unit length, hence the normalize.
        rotation = glm::normalize(rotation + spinRate * rotation * (0.5f * dt));
    }
    t.SetPositionAndRotation(position, rotation);
}

void Rigidbody::PushOut(const Vec3& normal, float depth) {
    // Contacts of one step overlap (a box resting across two ground tiles): only the part of a
    // push not already made along this normal is added.
    const float remaining = depth - glm::dot(push, normal);
    // Pushes of 0.1 and then 0.15 along one normal add up to 0.15, not 0.25. This needs a normal
    // of unit length.
    if (remaining > 0.0f) push += normal * remaining;
    const float approach = glm::dot(velocity, normal);
    // Only the part of velocity heading into the surface goes; sliding along it stays.
    if (approach < 0.0f) velocity -= normal * approach;
}

void Rigidbody::ApplyPush() {
    if (IsZero(push)) return;
    Transform& t = transform();
    t.SetPosition(t.position() + push);
    push = Vec3(0.0f);
}

} // namespace sf
