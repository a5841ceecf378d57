#pragma once
// Whether a ray cast or overlap query reports trigger colliders.

namespace sf {

enum class QueryTriggerInteraction {
    UseGlobal, // Physics::queriesHitTriggers() decides (true by default)
    Ignore,
    Collide,
};

} // namespace sf
