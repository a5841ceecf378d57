#pragma once
// Procedural meshes, centred on the origin with y up. Curved shapes come smooth or faceted (the
// toy look); boxes, planes and quads are always flat. `Shared` hands out one mesh per shape so
// every renderer using it draws in the same instanced batch.

#include "engine/render/Mesh.h"

#include <memory>

namespace sf {

enum class PrimitiveType { Box, RoundedBox, Sphere, Cylinder, Capsule, Cone, Plane, Quad };
enum class Faceting { Smooth, Flat };

class Primitives {
public:
    static constexpr int kMinSegments = 3;

    [[nodiscard]] static Mesh Box(const Vec3& size = Vec3(1.0f));
    // `radius` is clamped to half the smallest side; `segments` per rounded edge, >= 1.
    [[nodiscard]] static Mesh RoundedBox(const Vec3& size = Vec3(1.0f), float radius = 0.1f, int segments = 3,
                                         Faceting faceting = Faceting::Smooth);
    [[nodiscard]] static Mesh Sphere(float radius = 0.5f, int segments = 16, int rings = 12,
                                     Faceting faceting = Faceting::Smooth);
    // Along y, capped.
    [[nodiscard]] static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16,
                                       Faceting faceting = Faceting::Smooth);
    // Along y; `height` is the whole length, caps included, at least 2 * radius.
    [[nodiscard]] static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16,
                                      int rings = 8, Faceting faceting = Faceting::Smooth);
    // Apex up at +height / 2, base down, capped.
    [[nodiscard]] static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 16,
                                   Faceting faceting = Faceting::Smooth);
    // In the xz plane, facing +y.
    [[nodiscard]] static Mesh Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    // In the xy plane, facing -z (towards a camera looking down +z).
    [[nodiscard]] static Mesh Quad(float width = 1.0f, float height = 1.0f);

    // The shape at its default size; built once, kept for the process.
    [[nodiscard]] static std::shared_ptr<const Mesh> Shared(PrimitiveType type,
                                                            Faceting faceting = Faceting::Smooth);
};

} // namespace sf
