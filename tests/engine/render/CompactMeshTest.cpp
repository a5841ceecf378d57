// The compact form draws the same triangles as its mesh: each one's corners at the same places in
// the same winding, a flat face's normal on its last corner (where a flat varying reads it), a
// smooth mesh's normal on every corner, with fewer vertices wherever corners coincide.
#include "engine/render/CompactMesh.h"

#include "engine/render/Primitives.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>

namespace sf::test {
namespace {

using Corner = std::tuple<float, float, float, float, float, float>;

Corner CornerOf(const Vec3& p, const Vec3& n) {
    return {p.x, p.y, p.z, n.x, n.y, n.z};
}

size_t DistinctPositions(const Mesh& mesh) {
    std::set<std::tuple<float, float, float>> seen;
    for (const Vec3& p : mesh.positions)
        seen.insert({p.x, p.y, p.z});
    return seen.size();
}

size_t DistinctCorners(const Mesh& mesh) {
    std::set<Corner> seen;
    for (size_t i = 0; i < mesh.positions.size(); ++i)
        seen.insert(CornerOf(mesh.positions[i], mesh.normals[i]));
    return seen.size();
}

// Triangle t of `compact` is triangle t of `mesh` turned by some step, never mirrored.
void ExpectSameTriangles(const Mesh& mesh, const CompactMesh& compact, const std::string& name) {
    ASSERT_EQ(compact.indices.size(), mesh.indices.size()) << name;
    ASSERT_EQ(compact.normals.size(), compact.positions.size()) << name;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        int step = -1;
        for (int s = 0; s < 3 && step < 0; ++s) {
            bool same = true;
            for (size_t k = 0; k < 3; ++k)
                same = same && compact.positions[compact.indices[t + (k + s) % 3]] == mesh.positions[mesh.indices[t + k]];
            if (same) step = s;
        }
        ASSERT_GE(step, 0) << name << ": triangle " << t / 3 << " moved or turned over";
        if (mesh.hasFlatFaces()) {
            EXPECT_EQ(compact.normals[compact.indices[t + 2]], mesh.normals[mesh.indices[t]])
                << name << ": the last corner of triangle " << t / 3 << " has another face's normal";
        } else {
            EXPECT_EQ(step, 0) << name;
            for (size_t k = 0; k < 3; ++k)
                EXPECT_EQ(compact.normals[compact.indices[t + k]], mesh.normals[mesh.indices[t + k]]) << name;
        }
    }
}

TEST(CompactMeshTest, KeepsEveryTriangleWithTheNormalsItsShadingReads) {
    const Mat4 turned = glm::rotate(glm::scale(Mat4(1.0f), Vec3(1.0f, 3.0f, 0.5f)), 0.4f, Vec3(0, 1, 1));
    Mesh combined;
    combined.Append(Primitives::Box(), turned);
    combined.Append(Primitives::Box(), glm::translate(Mat4(1.0f), Vec3(0.5f, 0.0f, 0.0f))); // shares a face
    struct Case {
        std::string name;
        Mesh mesh;
    };
    const Case cases[] = {
        {"box", Primitives::Box()},
        {"faceted sphere", Primitives::Sphere(0.5f, 12, 8, Faceting::Flat)},
        {"faceted cylinder", Primitives::Cylinder(0.5f, 1.0f, 10, Faceting::Flat)},
        {"plane", Primitives::Plane(4.0f, 2.0f, 3)},
        {"boxes touching", combined},
        {"smooth sphere", Primitives::Sphere()},
        {"rounded box", Primitives::RoundedBox()},
    };
    for (const Case& c : cases)
        ExpectSameTriangles(c.mesh, CompactMesh::From(c.mesh), c.name);
}

TEST(CompactMeshTest, CornersAreSharedWhereNothingTellsThemApart) {
    // A box's six faces each find a corner of their own among its eight.
    EXPECT_EQ(CompactMesh::From(Primitives::Box()).positions.size(), 8u);
    EXPECT_EQ(DistinctPositions(Primitives::Box()), 8u);

    const Mesh faceted = Primitives::Sphere(0.5f, 12, 8, Faceting::Flat);
    const size_t facetedVertices = CompactMesh::From(faceted).positions.size();
    EXPECT_GE(facetedVertices, DistinctPositions(faceted));
    EXPECT_LT(facetedVertices, faceted.positions.size() / 2) << "a face's triangles share one copy of a corner";

    const Mesh smooth = Primitives::Sphere();
    EXPECT_EQ(CompactMesh::From(smooth).positions.size(), DistinctCorners(smooth));
    EXPECT_LT(DistinctCorners(smooth), smooth.positions.size()) << "the poles and the seam repeat corners";
}

TEST(CompactMeshTest, AnInvalidMeshHasNothingToDraw) {
    Mesh broken = Primitives::Box();
    broken.indices.back() = 99;
    EXPECT_TRUE(CompactMesh::From(broken).indices.empty());
    EXPECT_TRUE(CompactMesh::From(broken).positions.empty());
    EXPECT_TRUE(CompactMesh::From(Mesh()).indices.empty());
}

} // namespace
} // namespace sf::test
