/*
 * Shrinks an indexed mesh by sharing vertices, in one of two ways chosen by From. A smooth mesh
 * keeps one vertex for each distinct pair of position and normal. A flat-faced mesh is first
 * reduced to corners by position alone; each triangle is then turned so that its last vertex
 * carries the face normal, which leaves the other two free to share vertices holding other
 * normals. That form therefore draws correctly only where the normal is taken from a triangle's
 * last vertex.
 */
#include "engine/render/CompactMesh.h"

#include <array>
#include <bit>
#include <unordered_map>

namespace sf {
namespace {

// Vectors compared by their bits, zero's sign aside: merging only what is exactly equal keeps
// the picture exact.
template <size_t N> using Bits = std::array<std::uint32_t, N>;

template <size_t N> struct BitsHash {
    // Multiplying after each word makes the order of the words count. Collisions cost only time,
    // since the map still compares whole arrays.
    size_t operator()(const Bits<N>& bits) const noexcept {
        size_t h = 0;
        for (std::uint32_t b : bits)
            h = (h ^ b) * 0x100000001b3ull;
        return h;
    }
};

template <size_t N> using BitsMap = std::unordered_map<Bits<N>, std::uint32_t, BitsHash<N>>;

std::uint32_t BitsOf(float f) {
    return std::bit_cast<std::uint32_t>(f + 0.0f); // -0 + 0 is +0
}

Bits<3> BitsOf(const Vec3& v) {
    return {BitsOf(v.x), BitsOf(v.y), BitsOf(v.z)};
}

Bits<6> BitsOf(const Vec3& a, const Vec3& b) {
    const Bits<3> x = BitsOf(a), y = BitsOf(b);
    return {x[0], x[1], x[2], y[0], y[1], y[2]};
}

Bits<4> BitsOf(std::uint32_t corner, const Vec3& normal) {
    const Bits<3> n = BitsOf(normal);
    return {corner, n[0], n[1], n[2]};
}

CompactMesh MergeSmooth(const Mesh& mesh) {
    CompactMesh out;
    BitsMap<6> merged;
    merged.reserve(mesh.positions.size());
    std::vector<std::uint32_t> remap(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // The index offered is the one this vertex would get if new; for a known key try_emplace
        // keeps the earlier index. Source vertices A, B, A give remap 0, 1, 0 and two output
        // vertices.
        const auto [it, added] =
            merged.try_emplace(BitsOf(mesh.positions[i], mesh.normals[i]), static_cast<std::uint32_t>(out.positions.size()));
        if (added) {
            out.positions.push_back(mesh.positions[i]);
            out.normals.push_back(mesh.normals[i]);
        }
        remap[i] = it->second;
    }
    out.indices.reserve(mesh.indices.size());
    for (std::uint32_t i : mesh.indices)
        out.indices.push_back(remap[i]);
    return out;
}

// Builds the flat form: see the header.
class FlatMerger {
public:
    // MapCorners must run first, as the counts are keyed by its corner numbers. The source is held
    // by reference and must outlive Build.
    explicit FlatMerger(const Mesh& source) : mesh(source) {
        MapCorners();
        CountFaceCorners();
    }

    CompactMesh Build() {
        out.indices.reserve(mesh.indices.size());
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
            AddTriangle(t);
        // Moves the result out, so a merger serves for one Build.
        return std::move(out);
    }

private:
    // An output vertex standing at a corner. Until it is claimed its normal is a placeholder that
    // may be overwritten; afterwards the normal must not change, because finished triangles depend
    // on it.
    struct Copy {
        std::uint32_t vertex;
        bool claimed; // some triangle takes its normal
    };

    void MapCorners() {
        BitsMap<3> byPosition;
        byPosition.reserve(mesh.positions.size());
        cornerOf.resize(mesh.positions.size());
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            const auto [it, added] =
                byPosition.try_emplace(BitsOf(mesh.positions[i]), static_cast<std::uint32_t>(cornerPosition.size()));
            if (added) cornerPosition.push_back(mesh.positions[i]);
            cornerOf[i] = it->second;
        }
        copies.resize(cornerPosition.size());
    }

    // How many triangles of each normal touch each corner: a corner that many of them share
    // is the one to give that normal, so the face's triangles need one copy between them.
    void CountFaceCorners() {
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            // The first index's normal stands for the whole triangle, here and in AddTriangle;
            // both must choose it alike or the counts would not be found.
            const Vec3& normal = mesh.normals[mesh.indices[t]];
            for (size_t k = 0; k < 3; ++k)
                ++faceCorners[BitsOf(cornerOf[mesh.indices[t + k]], normal)];
        }
    }

    [[nodiscard]] std::uint32_t Shares(std::uint32_t corner, const Vec3& normal) const {
        const auto it = faceCorners.find(BitsOf(corner, normal));
        return it == faceCorners.end() ? 0 : it->second;
    }

    // The pointer returned here, like that of Unclaimed, is good only until NewCopy grows the same
    // corner's list.
    [[nodiscard]] const Copy* ClaimedWith(std::uint32_t corner, const Vec3& normal) const {
        for (const Copy& c : copies[corner])
            if (c.claimed && out.normals[c.vertex] == normal) return &c;
        return nullptr;
    }

    [[nodiscard]] Copy* Unclaimed(std::uint32_t corner) {
        for (Copy& c : copies[corner])
            if (!c.claimed) return &c;
        return nullptr;
    }

    std::uint32_t NewCopy(std::uint32_t corner, const Vec3& normal, bool claimed) {
        const auto vertex = static_cast<std::uint32_t>(out.positions.size());
        out.positions.push_back(cornerPosition[corner]);
        out.normals.push_back(normal);
        copies[corner].push_back({vertex, claimed});
        return vertex;
    }

    // The vertex that carries `normal` at `corner`, claiming or adding one.
    std::uint32_t Claim(std::uint32_t corner, const Vec3& normal) {
        // Cheapest first: only NewCopy adds a vertex. An unclaimed copy can take a new normal
        // because triangles have so far used it only in their first two places, where the normal
        // is not read.
        if (const Copy* c = ClaimedWith(corner, normal)) return c->vertex;
        if (Copy* c = Unclaimed(corner)) {
            c->claimed = true;
            out.normals[c->vertex] = normal;
            return c->vertex;
        }
        return NewCopy(corner, normal, true);
    }

    // Which corner goes last: one that already has this normal, else a free one, else any;
    // among equals the one most triangles of this normal share.
    [[nodiscard]] size_t ChooseLast(const std::array<std::uint32_t, 3>& corners, const Vec3& normal) {
        int bestRank = -1;
        std::uint32_t bestShares = 0;
        size_t best = 0;
        for (size_t k = 0; k < 3; ++k) {
            const std::uint32_t corner = corners[k];
            // Rank 2 reuses a vertex as it is, rank 1 takes an unclaimed copy or a corner without
            // one yet, and rank 0 forces an extra copy. Rank outweighs shares: a rank 1 corner
            // with one share beats a rank 0 corner with six. On a full tie the earliest corner
            // stays.
            const int rank = ClaimedWith(corner, normal) ? 2 : (copies[corner].empty() || Unclaimed(corner)) ? 1 : 0;
            const std::uint32_t shares = Shares(corner, normal);
            if (rank > bestRank || (rank == bestRank && shares > bestShares)) {
                bestRank = rank;
                bestShares = shares;
                best = k;
            }
        }
        return best;
    }

    std::uint32_t AnyCopy(std::uint32_t corner, const Vec3& normal) {
        // The first copy will do whatever its normal, claimed or not. A new one is left unclaimed
        // so that a later triangle can still give it a normal.
        return copies[corner].empty() ? NewCopy(corner, normal, false) : copies[corner].front().vertex;
    }

    // For a quad of corners 0, 1, 2 and 0, 2, 3 with one normal, corners 0 and 2 have two shares.
    // The first triangle claims corner 0 and is written as 1, 2, 0; the second finds that claim
    // and is written as 2, 3, 0. Four vertices serve both.
    void AddTriangle(size_t t) {
        const Vec3& normal = mesh.normals[mesh.indices[t]];
        const std::array<std::uint32_t, 3> corners{cornerOf[mesh.indices[t]], cornerOf[mesh.indices[t + 1]],
                                                   cornerOf[mesh.indices[t + 2]]};
        const size_t last = ChooseLast(corners, normal);
        const std::uint32_t provoking = Claim(corners[last], normal);
        // Turning the triangle keeps its winding.
        out.indices.push_back(AnyCopy(corners[(last + 1) % 3], normal));
        out.indices.push_back(AnyCopy(corners[(last + 2) % 3], normal));
        out.indices.push_back(provoking);
    }

    const Mesh& mesh;
    CompactMesh out;
    std::vector<std::uint32_t> cornerOf; // by source vertex
    std::vector<Vec3> cornerPosition;
    std::vector<std::vector<Copy>> copies; // by corner
    BitsMap<4> faceCorners;
};

} // namespace

CompactMesh CompactMesh::From(const Mesh& mesh) {
    // Must come first, since both mergers index normals and positions unchecked; an invalid mesh
    // gives an empty result.
    if (!mesh.IsValid()) return {};
    if (mesh.hasFlatFaces()) return FlatMerger(mesh).Build();
    return MergeSmooth(mesh);
}

} // namespace sf
