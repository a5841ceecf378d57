// Procedural meshes: every triangle wound to face out, normals unit length and on the side the
// winding says, sizes as asked. A winding flipped anywhere shows as a wrong signed volume.
#include "engine/render/Primitives.h"

#include "engine/render/Mesh.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace sf::test {
namespace {

// Checks generated meshes for winding, normals, bounds and volume, and then the bookkeeping a mesh
// does when it is edited, copied or appended to. Each ShapeCase pairs a builder with expected
// numbers and runs through one shared test, which validates the mesh first because the later loops
// index into it without checks. SignedVolume gives a single figure that reacts to a flipped
// triangle, and the append test uses it again for a mirrored part. The mesh tests that follow
// cover version, id, validity and flat faces.
constexpr float kPi = std::numbers::pi_v<float>;

// Positive when every triangle follows the right-hand rule outwards.
float SignedVolume(const Mesh& m) {
    // Each triangle forms a tetrahedron with the origin whose signed volume is a . (b x c) / 6.
    // For corners (1,0,0), (0,1,0), (0,0,1) that is 1/6, and swapping two corners gives -1/6. In a
    // closed mesh the parts outside the surface cancel. The sum is kept in double to limit
    // rounding over many triangles.
    double sum = 0.0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                   c = m.positions[m.indices[t + 2]];
        sum += glm::dot(a, glm::cross(b, c));
    }
    return static_cast<float>(sum / 6.0);
}

struct ShapeCase {
    std::string name;
    // Kept as a function so that the mesh is built when the test runs, not when the suite is
    // registered.
    std::function<Mesh()> build;
    Vec3 size;    // expected bounds
    float volume; // expected enclosed volume; 0 for open shapes
    Vec3 facing;  // open shapes: the one normal of every face
};

// gtest finds this by argument type and prints the case's name in place of a dump of its bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class PrimitiveShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShapeTest, IsWellFormedAndFacesOutwards) {
    const ShapeCase& c = GetParam();
    const Mesh mesh = c.build();
    ASSERT_TRUE(mesh.IsValid());
    ASSERT_GT(mesh.triangleCount(), 0u);

    for (const Vec3& n : mesh.normals)
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        // The cross product points to the side the winding faces, and its length is twice the
        // triangle's area, so zero length means a collapsed triangle.
        const Vec3 face =
            glm::cross(mesh.positions[ib] - mesh.positions[ia], mesh.positions[ic] - mesh.positions[ia]);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
        // Smooth normals may lean away from the face, so they only have to be on its side; exact
        // alignment is not asked.
        for (std::uint32_t i : {ia, ib, ic})
            ASSERT_GT(glm::dot(face, mesh.normals[i]), 0.0f)
                << "triangle " << t / 3 << " winds against its normals";
        // Volume 0 marks an open shape, which has no outside to test against. Its faces must point
        // along the given direction instead, within about 2.6 degrees.
        if (c.volume == 0.0f) {
            EXPECT_GT(glm::dot(glm::normalize(face), c.facing), 0.999f);
        }
    }

    const Vec3 size = mesh.bounds().size();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(size[axis], c.size[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(glm::length(mesh.bounds().center()), 0.0f, 1e-4f);
    if (c.volume > 0.0f) {
        // The expected volumes are mostly those of the ideal round shapes, and flat facets cut
        // inside the curve. A 16-sided cylinder loses about 2.5 percent and a 12-sided cone about
        // 4.5, so 7 percent leaves room while a flipped face still stands out.
        EXPECT_NEAR(SignedVolume(mesh), c.volume, 0.07f * c.volume);
    }
}

// The rounded box volumes add core, face slabs, quarter-cylinder edges and corner spheres: for the
// unit box with radius 0.1, 0.512 + 0.384 + 0.0754 + 0.0042 = 0.9756. The six-sided cylinder is
// measured as a true hexagonal prism, 0.866 deep because its flat sides lie at 0.5 x cos 30
// degrees. A capsule's height includes its caps, so height 2 with radius 0.5 leaves a straight
// part of 1, and a height below the width gives a plain sphere.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveShapeTest,
    ::testing::Values(
        ShapeCase{"Box", [] { return Primitives::Box(Vec3(1, 2, 3)); }, Vec3(1, 2, 3), 6.0f, {}},
        ShapeCase{
            "RoundedBox", [] { return Primitives::RoundedBox(Vec3(1), 0.1f, 3); }, Vec3(1), 0.9756f, {}},
        ShapeCase{"RoundedBoxFlat",
                  [] { return Primitives::RoundedBox(Vec3(2, 1, 1), 0.2f, 2, Faceting::Flat); },
                  Vec3(2, 1, 1),
                  1.873f,
                  {}},
        ShapeCase{"Sphere",
                  [] { return Primitives::Sphere(0.5f, 16, 12); },
                  Vec3(1),
                  4.0f / 3.0f * kPi * 0.125f,
                  {}},
        ShapeCase{"SphereFlat",
                  [] { return Primitives::Sphere(1.0f, 24, 16, Faceting::Flat); },
                  Vec3(2),
                  4.0f / 3.0f * kPi,
                  {}},
        ShapeCase{"Cylinder",
                  [] { return Primitives::Cylinder(0.5f, 2.0f, 16); },
                  Vec3(1, 2, 1),
                  kPi * 0.25f * 2.0f,
                  {}},
        ShapeCase{"CylinderFlat",
                  [] { return Primitives::Cylinder(0.5f, 1.0f, 6, Faceting::Flat); },
                  Vec3(1, 1, 0.866f),
                  0.6495f,
                  {}},
        ShapeCase{"Capsule",
                  [] { return Primitives::Capsule(0.5f, 2.0f, 16, 8); },
                  Vec3(1, 2, 1),
                  kPi * 0.25f + 4.0f / 3.0f * kPi * 0.125f,
                  {}},
        ShapeCase{"CapsuleShorterThanItsWidth",
                  [] { return Primitives::Capsule(0.5f, 0.2f, 16, 8); },
                  Vec3(1),
                  4.0f / 3.0f * kPi * 0.125f,
                  {}},
        ShapeCase{"Cone", [] { return Primitives::Cone(0.5f, 1.0f, 16); }, Vec3(1), kPi * 0.25f / 3.0f, {}},
        ShapeCase{"ConeFlat",
                  [] { return Primitives::Cone(1.0f, 2.0f, 12, Faceting::Flat); },
                  Vec3(2, 2, 2),
                  kPi * 2.0f / 3.0f,
                  {}},
        ShapeCase{"Plane", [] { return Primitives::Plane(4.0f, 2.0f, 3); }, Vec3(4, 0, 2), 0.0f,
                  Vec3(0, 1, 0)},
        ShapeCase{"Quad", [] { return Primitives::Quad(2.0f, 1.0f); }, Vec3(2, 1, 0), 0.0f, Vec3(0, 0, -1)}));

TEST(MeshTest, AppendPlacesPartsAndAMirroredPartStillFacesOut) {
    Mesh figure;
    const auto before = figure.version();
    figure.Append(Primitives::Box(), glm::translate(Mat4(1.0f), Vec3(2, 0, 0)));
    const auto once = figure.version();
    // A negative scale on one axis reverses the winding, so Append has to turn these triangles
    // back.
    figure.Append(Primitives::Box(), glm::scale(Mat4(1.0f), Vec3(-1, 2, 1)));
    EXPECT_GT(once, before);
    EXPECT_GT(figure.version(), once);
    ASSERT_TRUE(figure.IsValid());
    EXPECT_EQ(figure.triangleCount(), 24u);
    // The plain box adds 1 and the mirrored one 1 x 2 x 1 = 2. Left inside out, the second would
    // count as -2 and the sum would be -1.
    EXPECT_NEAR(SignedVolume(figure), 3.0f, 1e-4f);
    EXPECT_NEAR(figure.bounds().max.x, 2.5f, 1e-5f);
    EXPECT_NEAR(figure.bounds().max.y, 1.0f, 1e-5f);
    EXPECT_NEAR(figure.bounds().min.x, -0.5f, 1e-5f) << "the box holds every part";
    EXPECT_NEAR(figure.bounds().min.y, -1.0f, 1e-5f);
    for (const Vec3& n : figure.normals)
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

TEST(MeshTest, AppendedPartsBoundTheMeshFromTheFirstOnAndRaiseTheVersion) {
    Mesh combined;
    auto version = combined.version();
    combined.Append(Primitives::Box(), glm::translate(Mat4(1.0f), Vec3(10, 10, 10)));
    EXPECT_GT(combined.version(), version);
    // Growing from a box at the origin would give a minimum of 0 here instead of 10 - 0.5 = 9.5.
    EXPECT_NEAR(combined.bounds().min.x, 9.5f, 1e-5f) << "an empty mesh's bounds are no corner of it";
    EXPECT_NEAR(combined.bounds().max.z, 10.5f, 1e-5f);
    version = combined.version();
    combined.Append(Primitives::Box(), glm::translate(Mat4(1.0f), Vec3(-10, 0, 3)));
    EXPECT_GT(combined.version(), version);
    EXPECT_NEAR(combined.bounds().min.x, -10.5f, 1e-5f);
    EXPECT_NEAR(combined.bounds().min.y, -0.5f, 1e-5f);
    EXPECT_NEAR(combined.bounds().max.y, 10.5f, 1e-5f) << "the first part's corners still count";
    combined.Append(Mesh{});
    EXPECT_NEAR(combined.bounds().max.x, 10.5f, 1e-5f) << "nothing appended changes nothing";
}

TEST(MeshTest, ChangesRaiseTheVersionAndCopiesAreNewMeshes) {
    Mesh a = Primitives::Box();
    const auto before = a.version();
    a.positions[0].x = 9.0f;
    // A write to the position array does not raise the version by itself, so whoever edits the
    // arrays has to call this afterwards.
    a.MarkChanged();
    EXPECT_GT(a.version(), before);
    EXPECT_EQ(a.bounds().max.x, 9.0f);
    const Mesh b = a;
    EXPECT_NE(a.id(), b.id());
}

TEST(MeshTest, InvalidMeshesAreRecognised) {
    Mesh m = Primitives::Quad();
    // Three indices are added so that the count stays a multiple of three and the out-of-range 99
    // is what makes the mesh invalid.
    m.indices.push_back(99);
    m.indices.push_back(0);
    m.indices.push_back(1);
    EXPECT_FALSE(m.IsValid());
    Mesh n = Primitives::Quad();
    // Here the indices are fine, but the texture coordinates are one short of the vertices.
    n.uvs.pop_back();
    EXPECT_FALSE(n.IsValid());
}

TEST(MeshTest, FacesAreFlatOnlyWhereEachTriangleHasOneNormal) {
    // Bends the normal at one corner of the first triangle. Corners 1 and 2 are tried separately,
    // because a check that compared only the first two corners would miss the third.
    const auto bentAt = [](size_t corner) {
        Mesh m = Primitives::Box();
        m.normals[m.indices[corner]] = glm::normalize(Vec3(1, 1, 0));
        m.MarkChanged();
        return m;
    };
    struct Case {
        const char* name;
        Mesh mesh;
        bool flat;
    };
    const Case cases[] = {
        {"box", Primitives::Box(), true},
        {"plane", Primitives::Plane(4.0f, 2.0f, 3), true},
        {"smooth sphere", Primitives::Sphere(), false},
        {"faceted sphere", Primitives::Sphere(0.5f, 16, 12, Faceting::Flat), true},
        {"box with a second corner bent", bentAt(1), false},
        {"box with a third corner bent", bentAt(2), false},
        {"empty", Mesh(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.mesh.hasFlatFaces(), c.flat) << c.name;

    Mesh smoothed = Primitives::Sphere();
    smoothed.MakeFlatShaded();
    EXPECT_TRUE(smoothed.hasFlatFaces());
    const Mesh box = Primitives::Box();
    Mesh copied;
    // Flatness has to follow a mesh through copy assignment and copy construction, and must be
    // replaced when a smooth mesh is assigned over a flat one.
    copied = box;
    EXPECT_TRUE(copied.hasFlatFaces());
    Mesh moved = Mesh(box);
    EXPECT_TRUE(moved.hasFlatFaces());
    moved = Primitives::Sphere();
    EXPECT_FALSE(moved.hasFlatFaces());
}

TEST(MeshTest, AppendingKeepsFacesFlatOnlyWhileEveryPartIsFlat) {
    // Rotation with uneven scaling changes the normals' directions, yet the corners of a flat
    // triangle must still end up with one common normal.
    const Mat4 turned = glm::rotate(glm::scale(Mat4(1.0f), Vec3(2.0f, 1.0f, 0.5f)), 0.7f, Vec3(1, 2, 3));
    Mesh combined;
    combined.Append(Primitives::Box(), turned);
    combined.Append(Primitives::Cone(0.5f, 1.0f, 8, Faceting::Flat), turned);
    EXPECT_TRUE(combined.hasFlatFaces());
    combined.Append(Primitives::Sphere(), turned);
    EXPECT_FALSE(combined.hasFlatFaces());
    combined.Append(Primitives::Box());
    EXPECT_FALSE(combined.hasFlatFaces()) << "a later flat part makes the smooth one no flatter";
}

TEST(MeshTest, SharedPrimitivesAreOneMeshPerShape) {
    EXPECT_EQ(Primitives::Shared(PrimitiveType::Sphere), Primitives::Shared(PrimitiveType::Sphere));
    // Faceting is part of what selects the shared mesh, so the flat sphere is a different one from
    // the default.
    EXPECT_NE(Primitives::Shared(PrimitiveType::Sphere),
              Primitives::Shared(PrimitiveType::Sphere, Faceting::Flat));
}

} // namespace
} // namespace sf::test
