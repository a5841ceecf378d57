/*
 * Builds the meshes of basic shapes, each centred on the origin. The builders lay out vertices
 * with outward normals through a few helpers, and each triangle passes through one function that
 * settles its winding from those normals, so builders need not track it. A shape ends by being
 * marked changed or turned flat-shaded, after its last triangle. `Shared` builds a default version
 * of a shape on first request and hands out the same mesh from then on.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <numbers>

namespace sf {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The three arrays grow together, so one index addresses a vertex's position, normal and texture
// coordinate alike.
std::uint32_t AddVertex(Mesh& mesh, const Vec3& position, const Vec3& normal, const Vec2& uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Adds a triangle wound so that it faces where its vertex normals point; degenerate ones
// (the poles of a sphere) are left out.
void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3& pa = mesh.positions[a];
    const Vec3 cross = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
    // The squared cross product is four times the squared area, so triangles below an area of
    // about 5e-8 are dropped. The limit is absolute and does not follow the size of the mesh.
    if (glm::dot(cross, cross) < 1e-14f) return;
    const Vec3 outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(cross, outward) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The corners must run round the outline, in either direction, because the quad is split along
// a-c. Where two corners coincide, as at a pole, one triangle is dropped and the other remains.
void AddQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// A grid of (columns + 1) x (rows + 1) vertices from `point(u, v)`, u and v in [0, 1].
template <typename PointFn> void AddGrid(Mesh& mesh, int columns, int rows, PointFn point) {
    // Taken before adding vertices, so the grid can be appended to a mesh that already holds other
    // faces.
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            // Both counts must be at least 1, since they are divisors here; the callers pass
            // constants or clamped values.
            const Vec2 uv(static_cast<float>(c) / static_cast<float>(columns),
                          static_cast<float>(r) / static_cast<float>(rows));
            Vec3 position, normal;
            point(uv, position, normal);
            AddVertex(mesh, position, normal, uv);
        }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Lower corner of the cell in row-major order. With 16 columns the stride is 17, so
            // row 1, column 2 starts at 19 and its quad is 19, 20, 37, 36 when `first` is 0.
            const std::uint32_t i =
                first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            AddQuad(mesh, i, i + 1, i + stride + 1, i + stride);
        }
}

// A flat disc facing `normalY` (+1 up, -1 down) at height y.
void AddCap(Mesh& mesh, float radius, float y, float normalY, int segments) {
    const Vec3 normal(0.0f, normalY, 0.0f);
    const std::uint32_t centre = AddVertex(mesh, Vec3(0.0f, y, 0.0f), normal, Vec2(0.5f));
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    // The rim's first point is repeated at the end, so the fan below needs no wrap-around: 16
    // segments give 18 vertices with the centre, and 16 triangles.
    for (int s = 0; s <= segments; ++s) {
        const float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float c = std::cos(phi), sn = std::sin(phi);
        AddVertex(mesh, Vec3(radius * c, y, radius * sn), normal, Vec2(0.5f + 0.5f * c, 0.5f - 0.5f * sn));
    }
    for (int s = 0; s < segments; ++s)
        AddTriangle(mesh, centre, first + static_cast<std::uint32_t>(s),
                    first + static_cast<std::uint32_t>(s) + 1);
}

// Rings of a sphere from the top pole (theta 0) to the bottom one (pi), the upper half lifted by
// `halfGap` and the lower half lowered by it: a sphere when it is 0, a capsule otherwise.
void AddRoundBody(Mesh& mesh, float radius, float halfGap, int segments, int halfRings) {
    const float totalHeight = 2.0f * (radius + halfGap);
    auto ring = [&](float theta, float lift, float v) {
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        // The seam is stored twice, with u = 0 and u = 1; sharing one vertex would squeeze the
        // whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float phi = 2.0f * kPi * u;
            const Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            AddVertex(mesh, radius * n + Vec3(0.0f, lift, 0.0f), n, Vec2(u, v));
        }
        return first;
    };
    // Maps height to v, 0 at the top and 1 at the bottom, so texture spacing follows height and
    // not the angle. With radius 0.5 and `halfGap` 0.5 the total is 2, and y = 0.5 gives v = 0.25.
    auto heightV = [&](const Vec3& p) { return 0.5f - p.y / totalHeight; };
    std::uint32_t previous = 0;
    bool havePrevious = false;
    // Both halves emit the equator ring, each with its own lift. In a capsule the quads between
    // the two rings form the straight side; in a sphere the rings coincide and `AddTriangle` drops
    // those quads.
    for (int half = 0; half < 2; ++half) {
        const float lift = half == 0 ? halfGap : -halfGap;
        for (int r = 0; r <= halfRings; ++r) {
            // With two rings per half the angles are 0, 45 and 90 degrees, then 90, 135 and 180.
            const float theta =
                0.5f * kPi * static_cast<float>(half * halfRings + r) / static_cast<float>(halfRings);
            const float y = radius * std::cos(theta) + lift;
            const std::uint32_t current = ring(theta, lift, heightV(Vec3(0.0f, y, 0.0f)));
            if (havePrevious)
                for (int s = 0; s < segments; ++s) {
                    const auto k = static_cast<std::uint32_t>(s);
                    AddQuad(mesh, previous + k, previous + k + 1, current + k + 1, current + k);
                }
            previous = current;
            havePrevious = true;
        }
    }
}

void Finish(Mesh& mesh, Faceting faceting) {
    if (faceting == Faceting::Flat)
        mesh.MakeFlatShaded();
    else
        mesh.MarkChanged();
}

} // namespace

Mesh Primitives::Box(const Vec3& size) {
    Mesh mesh;
    const Vec3 h = 0.5f * size;
    // Each face: its normal and two tangents u, v with cross(u, v) = normal.
    const std::array<std::array<Vec3, 3>, 6> faces{{
        {Vec3(1, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0)},
        {Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)},
        {Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, -1)},
        {Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)},
        {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0)},
        {Vec3(0, 0, -1), Vec3(-1, 0, 0), Vec3(0, 1, 0)},
    }};
    // Each face gets four vertices of its own, 24 in all, so normals are not shared across edges
    // and the edges stay sharp.
    for (const auto& face : faces) {
        const Vec3 n = face[0], u = face[1], v = face[2];
        AddGrid(mesh, 1, 1, [&](Vec2 uv, Vec3& p, Vec3& normal) {
            // The grid's v runs downwards, hence the flipped sign on the second tangent. For size
            // (2, 4, 6) the +x face starts at n - u + v = (1, 1, 1), which `h` scales to the
            // corner (1, 2, 3).
            p = h * (n + (2.0f * uv.x - 1.0f) * u + (1.0f - 2.0f * uv.y) * v);
            normal = n;
        });
    }
    mesh.MarkChanged();
    return mesh;
}

Mesh Primitives::RoundedBox(const Vec3& size, float radius, int segments, Faceting faceting) {
    segments = std::max(segments, 1);
    const Vec3 h = 0.5f * size;
    // A radius beyond half the shortest side would make `inner` negative and cross the bounds of
    // the clamp below.
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    const Vec3 inner = h - Vec3(radius);
    // Face coordinates: fine steps across each rounded band, one step over the flat middle.
    std::vector<float> steps;
    for (int k = 0; k <= segments; ++k)
        steps.push_back(static_cast<float>(k) / static_cast<float>(segments));
    // Indices up to `segments` cover the lower band, the rest the upper one. For half 0.5, radius
    // 0.1 and 3 segments, indices 0 to 3 run from -0.5 to -0.4 and 4 to 7 from 0.4 to 0.5; the
    // step from 3 to 4 is the flat middle.
    auto axisCoordinate = [&](int index, float half) {
        const int band = segments + 1;
        return index < band ? -half + radius * steps[static_cast<size_t>(index)]
                            : half - radius + radius * steps[static_cast<size_t>(index - band)];
    };
    const int cells = 2 * segments + 1;
    Mesh mesh;
    const std::array<std::array<int, 3>, 3> axes{{{0, 1, 2}, {1, 2, 0}, {2, 0, 1}}}; // normal, u, v
    for (const auto& [na, ua, va] : axes)
        for (float sign : {1.0f, -1.0f}) {
            const auto first = static_cast<std::uint32_t>(mesh.positions.size());
            for (int r = 0; r <= cells; ++r)
                for (int c = 0; c <= cells; ++c) {
                    Vec3 p;
                    p[na] = sign * h[na];
                    p[ua] = axisCoordinate(c, h[ua]);
                    p[va] = axisCoordinate(r, h[va]);
                    // The nearest point of the inner box; going out from it by `radius` rounds
                    // edges and corners and leaves the middle flat. For a unit cube with radius
                    // 0.1, (0.5, 0.5, 0.4) has core (0.4, 0.4, 0.4) and ends at about (0.471,
                    // 0.471, 0.4).
                    const Vec3 core = glm::clamp(p, -inner, inner);
                    Vec3 out = p - core;
                    const float length = glm::length(out);
                    Vec3 faceNormal(0.0f);
                    faceNormal[na] = sign;
                    // With radius 0 the point and its core coincide and give no direction, so the
                    // face's own normal is used.
                    const Vec3 normal = length > 1e-6f ? out / length : faceNormal;
                    const Vec2 uv((p[ua] + h[ua]) / size[ua], 1.0f - (p[va] + h[va]) / size[va]);
                    AddVertex(mesh, core + radius * normal, normal, uv);
                }
            const auto stride = static_cast<std::uint32_t>(cells + 1);
            for (int r = 0; r < cells; ++r)
                for (int c = 0; c < cells; ++c) {
                    const std::uint32_t i =
                        first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
                    AddQuad(mesh, i, i + 1, i + stride + 1, i + stride);
                }
        }
    Finish(mesh, faceting);
    return mesh;
}

Mesh Primitives::Sphere(float radius, int segments, int rings, Faceting faceting) {
    Mesh mesh;
    // Rounds an odd count up so that both halves get the same number of rings: 12 gives 6 per
    // half, 7 gives 4.
    const int halfRings = std::max((std::max(rings, 2) + 1) / 2, 1);
    AddRoundBody(mesh, radius, 0.0f, std::max(segments, kMinSegments), halfRings);
    Finish(mesh, faceting);
    return mesh;
}

Mesh Primitives::Cylinder(float radius, float height, int segments, Faceting faceting) {
    segments = std::max(segments, kMinSegments);
    Mesh mesh;
    const float half = 0.5f * height;
    AddGrid(mesh, segments, 1, [&](Vec2 uv, Vec3& p, Vec3& normal) {
        const float phi = 2.0f * kPi * uv.x;
        normal = Vec3(std::cos(phi), 0.0f, std::sin(phi));
        // With a single row, v is exactly 0 or 1, so the test picks the top or bottom rim.
        p = radius * normal + Vec3(0.0f, uv.y < 0.5f ? half : -half, 0.0f);
    });
    // The caps add their own rim vertices with vertical normals; sharing the side's would smooth
    // the edge between them.
    AddCap(mesh, radius, half, 1.0f, segments);
    AddCap(mesh, radius, -half, -1.0f, segments);
    Finish(mesh, faceting);
    return mesh;
}

Mesh Primitives::Capsule(float radius, float height, int segments, int rings, Faceting faceting) {
    Mesh mesh;
    // `height` includes both round ends: height 2 with radius 0.5 leaves a gap of 0.5 on each side
    // of the middle. A height below twice the radius gives a plain sphere of that radius.
    const float halfGap = std::max(0.5f * height - radius, 0.0f);
    AddRoundBody(mesh, radius, halfGap, std::max(segments, kMinSegments), std::max(rings / 2, 1));
    Finish(mesh, faceting);
    return mesh;
}

Mesh Primitives::Cone(float radius, float height, int segments, Faceting faceting) {
    segments = std::max(segments, kMinSegments);
    Mesh mesh;
    const float half = 0.5f * height;
    const float slant = std::sqrt(height * height + radius * radius);
    // Perpendicular to the sloping side. For radius 0.5 and height 1 the slant is about 1.118 and
    // the normal at angle 0 is (0.894, 0.447, 0), at right angles to the slope (-0.5, 1, 0).
    auto sideNormal = [&](float phi) {
        return Vec3(std::cos(phi) * height / slant, radius / slant, std::sin(phi) * height / slant);
    };
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const float phi = 2.0f * kPi * u;
        AddVertex(mesh, Vec3(radius * std::cos(phi), -half, radius * std::sin(phi)), sideNormal(phi),
                  Vec2(u, 1.0f));
    }
    for (int s = 0; s < segments; ++s) {
        // One apex vertex per segment, with the normal half-way round, so the tip shades evenly.
        const float u = (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
        const std::uint32_t apex =
            AddVertex(mesh, Vec3(0.0f, half, 0.0f), sideNormal(2.0f * kPi * u), Vec2(u, 0.0f));
        const auto k = static_cast<std::uint32_t>(s);
        AddTriangle(mesh, base + k, base + k + 1, apex);
    }
    AddCap(mesh, radius, -half, -1.0f, segments);
    Finish(mesh, faceting);
    return mesh;
}

Mesh Primitives::Plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Mesh mesh;
    AddGrid(mesh, subdivisions, subdivisions, [&](Vec2 uv, Vec3& p, Vec3& normal) {
        // v = 0 lies on the +z edge: a plane 2 wide and 4 deep starts at (-1, 0, 2).
        p = Vec3((uv.x - 0.5f) * width, 0.0f, (0.5f - uv.y) * depth);
        normal = Vec3(0.0f, 1.0f, 0.0f);
    });
    mesh.MarkChanged();
    return mesh;
}

Mesh Primitives::Quad(float width, float height) {
    Mesh mesh;
    AddGrid(mesh, 1, 1, [&](Vec2 uv, Vec3& p, Vec3& normal) {
        p = Vec3((uv.x - 0.5f) * width, (0.5f - uv.y) * height, 0.0f);
        // The quad faces -z, and `AddTriangle` winds its triangles to match this normal.
        normal = Vec3(0.0f, 0.0f, -1.0f);
    });
    mesh.MarkChanged();
    return mesh;
}

std::shared_ptr<const Mesh> Primitives::Shared(PrimitiveType type, Faceting faceting) {
    static std::mutex guard;
    // The type's numeric value is the row, so it must stay below 8; adding a type means widening
    // this array as well as extending the switch.
    static std::array<std::array<std::shared_ptr<const Mesh>, 2>, 8> cache;
    // Held while the mesh is built, so threads asking for the same shape at once wait and then
    // receive one mesh.
    const std::lock_guard lock(guard);
    // A reference, so the assignments in the switch fill the cache itself.
    auto& slot = cache[static_cast<size_t>(type)][faceting == Faceting::Flat ? 1 : 0];
    if (slot) return slot;
    switch (type) {
    case PrimitiveType::Box:
        // Box, plane and quad take no faceting, so their two slots hold separate meshes with the
        // same content.
        slot = std::make_shared<Mesh>(Box());
        break;
    case PrimitiveType::RoundedBox:
        slot = std::make_shared<Mesh>(RoundedBox(Vec3(1.0f), 0.1f, 3, faceting));
        break;
    case PrimitiveType::Sphere:
        slot = std::make_shared<Mesh>(Sphere(0.5f, 16, 12, faceting));
        break;
    case PrimitiveType::Cylinder:
        slot = std::make_shared<Mesh>(Cylinder(0.5f, 1.0f, 16, faceting));
        break;
    case PrimitiveType::Capsule:
        slot = std::make_shared<Mesh>(Capsule(0.5f, 2.0f, 16, 8, faceting));
        break;
    case PrimitiveType::Cone:
        slot = std::make_shared<Mesh>(Cone(0.5f, 1.0f, 16, faceting));
        break;
    case PrimitiveType::Plane:
        slot = std::make_shared<Mesh>(Plane());
        break;
    case PrimitiveType::Quad:
        slot = std::make_shared<Mesh>(Quad());
        break;
    }
    return slot;
}

} // namespace sf
