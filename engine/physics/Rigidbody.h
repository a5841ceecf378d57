#pragma once
// A body for the colliders on its object and below. Kinematic bodies follow their Transform
// (their owners move them); the others are simulated each fixed step: gravity, forces and drag
// move them and the result is written to the Transform. A simulated body is pushed out of solid
// (non-trigger) colliders it sinks into and loses the velocity that drove it in: no bounce, no
// friction, no spin from contacts. Only bodies report trigger contacts (see PhysicsWorld).
// With `continuousTriggers` a body's trigger contacts take in the whole way it went since the
// last step, so a long frame or a fast move cannot carry it through a thin trigger unseen.

#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"

namespace sf {

class PhysicsWorld;

class Rigidbody final : public Component {
public:
    bool useGravity = true;
    Vec3 velocity{0.0f};             // world units per second
    Vec3 angularVelocity{0.0f};      // radians per second about world axes; capped at maxAngularVelocity
    float drag = 0.0f;               // per second, >= 0: the share of velocity lost each second
    float angularDrag = 0.05f;       // per second, >= 0
    float maxAngularVelocity = 7.0f; // radians per second: faster spins alias at 60 steps a second
    bool continuousTriggers = false; // triggers passed through between two steps count as touched

    [[nodiscard]] bool isKinematic() const noexcept { return kinematic; }
    void SetIsKinematic(bool isKinematic);
    [[nodiscard]] float mass() const noexcept { return bodyMass; }
    void SetMass(float mass); // > 0; anything else logs and keeps the old mass

    // Kinematic bodies ignore forces.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // A push away from `position`, `force` at the centre fading linearly to nothing at `radius`
    // (a radius of 0 does not fade); none beyond it. The direction is taken from a point
    // `upwardsModifier` below `position`, so bodies level with the centre are lifted too.
    void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // The next step takes the body where it is without the way there: a jump, not a run.
    void Teleported() noexcept { teleported = true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void Integrate(float dt, const Vec3& gravity); // one step of a simulated body
    void PushOut(const Vec3& normal, float depth); // a contact: leave along `normal`
    void ApplyPush();                              // moves by the pushes of this step

    bool kinematic = false;
    bool teleported = false;
    float bodyMass = 1.0f;          // kilograms
    Vec3 pendingAcceleration{0.0f}; // from Force and Acceleration, used up by the next step
    Vec3 push{0.0f};                // contact corrections of this step
    PhysicsWorld* world = nullptr;
    size_t worldSlot = 0;
};

} // namespace sf
