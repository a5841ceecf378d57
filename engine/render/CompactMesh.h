#pragma once
// The form of a mesh for draws that read no uv: corners share one vertex wherever nothing else
// tells them apart, so fewer vertices are shaded per instance. A smooth mesh merges vertices of
// equal position and normal. A flat-faced mesh merges by position alone; each triangle is turned
// (its winding kept) so that its last corner, the one a flat varying takes its value from,
// carries its face normal, and a corner holds another copy only where two faces need it as
// their last. The other corners' normals mean nothing there.

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace sf {

struct CompactMesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> indices; // the mesh's triangles in their order

    // Empty for an invalid mesh.
    [[nodiscard]] static CompactMesh From(const Mesh& mesh);
};

} // namespace sf
