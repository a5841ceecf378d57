/*
 * Keeps a mesh's arrays together with what is derived from them: bounds, the flat-face flag and a
 * version. Append updates these from the new part alone, while MakeFlatShaded rebuilds the arrays
 * and leaves the rest to MarkChanged, which recomputes everything. Constructing a mesh, by copy or
 * move too, takes a new id; assigning to one keeps its id and raises its version.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace sf {
namespace {

// Relaxed order is enough, since only the number's uniqueness matters and no other data is
// published with it.
std::uint32_t NextMeshId() {
    static std::atomic<std::uint32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Exact equality: a shared normal is copied, never recomputed, so its corners agree to the bit.
// Looks at the triangles from index `first` on, so appending stays linear.
bool FacesAreFlat(const Mesh& mesh, size_t first) {
    // A mesh without triangles does not count as flat.
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) return false;
    for (size_t t = first; t + 2 < mesh.indices.size(); t += 3) {
        for (size_t k = 0; k < 3; ++k)
            if (mesh.indices[t + k] >= mesh.normals.size()) return false;
        const Vec3& n = mesh.normals[mesh.indices[t]];
        if (mesh.normals[mesh.indices[t + 1]] != n || mesh.normals[mesh.indices[t + 2]] != n) return false;
    }
    return true;
}

} // namespace

Mesh::Mesh() : uid(NextMeshId()) {}

// A copy is a different mesh to the GPU: it gets its own id.
Mesh::Mesh(const Mesh& other)
    : positions(other.positions), normals(other.normals), uvs(other.uvs), indices(other.indices),
      box(other.box), flat(other.flat), uid(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    positions = other.positions;
    normals = other.normals;
    uvs = other.uvs;
    indices = other.indices;
    box = other.box;
    flat = other.flat;
    // The id stays, so the raised version is what tells a user of this mesh that its contents were
    // replaced.
    ++revision;
    return *this;
}

Mesh::Mesh(Mesh&& other) noexcept
    : positions(std::move(other.positions)), normals(std::move(other.normals)), uvs(std::move(other.uvs)),
      indices(std::move(other.indices)), box(other.box), flat(other.flat), uid(NextMeshId()) {}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    positions = std::move(other.positions);
    normals = std::move(other.normals);
    uvs = std::move(other.uvs);
    indices = std::move(other.indices);
    box = other.box;
    flat = other.flat;
    ++revision;
    return *this;
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The flat test at the end starts here; the old flag answers for earlier triangles. With none
    // before, that flag is false and has to be ignored.
    const size_t firstIndex = indices.size();
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // turns (1, 1, 0) into (0.5, 1, 0) before normalizing.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns faces inside out; swapping two corners keeps them facing out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(transform * Vec4(other.positions[i], 1.0f)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2(0.0f));
    }
    for (size_t t = 0; t + 2 < other.indices.size(); t += 3) {
        // Indices shift past the vertices already present: with 4 there, triangle 0, 1, 2 becomes
        // 4, 5, 6, or 4, 6, 5 when mirrored.
        indices.push_back(base + other.indices[t]);
        indices.push_back(base + other.indices[t + (mirrored ? 2 : 1)]);
        indices.push_back(base + other.indices[t + (mirrored ? 1 : 2)]);
    }
    // Only the new corners can widen the box: combining many parts stays linear.
    if (base == 0 && !positions.empty()) box = {positions[0], positions[0]};
    for (size_t i = base; i < positions.size(); ++i)
        box.Encapsulate(positions[i]);
    // Corners that shared a normal still do: each was transformed alike.
    flat = (flat || firstIndex == 0) && FacesAreFlat(*this, firstIndex);
    ++revision;
}

void Mesh::MakeFlatShaded() {
    std::vector<Vec3> flatPositions, flatNormals;
    std::vector<Vec2> flatUvs;
    flatPositions.reserve(indices.size());
    flatNormals.reserve(indices.size());
    flatUvs.reserve(indices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec3 a = positions[indices[t]], b = positions[indices[t + 1]], c = positions[indices[t + 2]];
        const Vec3 cross = glm::cross(b - a, c - a);
        const float length = glm::length(cross);
        // A triangle with almost no area has no usable cross product, so it takes its first
        // corner's old normal instead of dividing by nearly zero.
        const Vec3 normal = length > 1e-12f ? cross / length : normals[indices[t]];
        for (size_t k = 0; k < 3; ++k) {
            const std::uint32_t i = indices[t + k];
            flatPositions.push_back(positions[i]);
            flatNormals.push_back(normal);
            flatUvs.push_back(i < uvs.size() ? uvs[i] : Vec2(0.0f));
        }
    }
    // The old arrays are replaced only now, because shared vertices are read again by later
    // triangles.
    positions = std::move(flatPositions);
    normals = std::move(flatNormals);
    uvs = std::move(flatUvs);
    // Each corner is now its own vertex, so indices simply count up; 12 triangles give 36 of each.
    // Leftover indices short of a triangle are dropped.
    indices.resize(positions.size());
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint32_t>(i);
    MarkChanged();
}

void Mesh::MarkChanged() {
    if (positions.empty()) {
        box = {};
    } else {
        // Starting from a real position keeps the origin out of the box unless the mesh reaches
        // it.
        box = {positions[0], positions[0]};
        for (const Vec3& p : positions)
            box.Encapsulate(p);
    }
    flat = IsValid() && FacesAreFlat(*this, 0);
    ++revision;
}

bool Mesh::IsValid() const noexcept {
    if (normals.size() != positions.size() || uvs.size() != positions.size()) return false;
    if (indices.size() % 3 != 0) return false;
    for (std::uint32_t i : indices)
        if (i >= positions.size()) return false;
    // An empty mesh passes.
    return true;
}

} // namespace sf
