#pragma once
// CPU geometry: triangles as indices into per-vertex positions, normals and uvs. Front faces
// follow the right-hand rule: cross(b - a, c - a) points out of the surface. The renderer
// uploads a mesh once and again whenever its version rises; call MarkChanged after editing.

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace sf {

class Mesh {
public:
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;          // unit length, one per position
    std::vector<Vec2> uvs;              // one per position; v = 0 at the texture's top row
    std::vector<std::uint32_t> indices; // three per triangle

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    ~Mesh() = default;

    // Adds `other`'s triangles placed by `transform` (normals follow, non-uniform scale included).
    void Append(const Mesh& other, const Mat4& transform = Mat4(1.0f));
    // Every triangle gets its own three vertices with the face normal: the faceted look.
    void MakeFlatShaded();
    // Recomputes the bounds and whether faces are flat, and raises the version.
    void MarkChanged();

    [[nodiscard]] const Bounds& bounds() const noexcept { return box; }
    // Every triangle's three corners share one normal, so its light is the same all over it.
    [[nodiscard]] bool hasFlatFaces() const noexcept { return flat; }
    [[nodiscard]] std::uint32_t id() const noexcept { return uid; } // unique for the process
    [[nodiscard]] std::uint64_t version() const noexcept { return revision; }
    [[nodiscard]] size_t vertexCount() const noexcept { return positions.size(); }
    [[nodiscard]] size_t triangleCount() const noexcept { return indices.size() / 3; }
    // Attribute arrays of one length, whole triangles, every index in range.
    [[nodiscard]] bool IsValid() const noexcept;

private:
    Bounds box;
    bool flat = false;
    std::uint32_t uid;
    std::uint64_t revision = 1;
};

} // namespace sf
