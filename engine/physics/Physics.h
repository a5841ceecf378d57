#pragma once
// The engine's physics settings (gravity, the layer collision matrix, whether queries see
// triggers) and queries against the active scene's PhysicsWorld. Without an active scene the
// queries find nothing.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace sf {

class Collider;
class PhysicsWorld;
struct PhysicsSettings;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static size_t OverlapBox(const Vec3& center, const Vec3& halfExtents, std::vector<Collider*>& results,
                             const Quat& rotation = kIdentityRotation,
                             LayerMask mask = LayerMask::Everything(),
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The active scene's world, made on first use; null without an active scene.
    [[nodiscard]] static PhysicsWorld* activeWorld();

    [[nodiscard]] static Vec3 gravity() noexcept;
    static void SetGravity(const Vec3& gravity) noexcept; // units/s², default (0, -9.81, 0)

    // Which layer pairs meet (trigger events, pushes); every pair does by default. Queries
    // select by their own mask.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layerA, int layerB) noexcept;
    [[nodiscard]] static bool LayersCollide(int layerA, int layerB) noexcept;
    // Rises with every change of the matrix, so worlds know to re-make their pairs.
    [[nodiscard]] static std::uint64_t layerMatrixVersion() noexcept;

    // Whether queries report triggers when asked with UseGlobal; true by default.
    [[nodiscard]] static bool queriesHitTriggers() noexcept;
    static void SetQueriesHitTriggers(bool hit) noexcept;

    // The engine's settings, which the calls above read and change; LayerMask keeps its names there.
    [[nodiscard]] static PhysicsSettings& settings();
    // Engine only: the settings used from now on; null detaches.
    static void Attach(PhysicsSettings* settings) noexcept;
};

} // namespace sf
