#pragma once
// How Rigidbody::AddForce reads its vector.

namespace sf {

enum class ForceMode {
    Force,          // newtons: acts over the next fixed step, divided by the mass
    Acceleration,   // units/s²: acts over the next fixed step, whatever the mass
    Impulse,        // newton-seconds: changes the velocity at once, divided by the mass
    VelocityChange, // units/s: changes the velocity at once, whatever the mass
};

} // namespace sf
