#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

// [SECTION] rays and bounds   [SECTION] overlap

namespace sf {

// [SECTION] rays and bounds

namespace {

constexpr float kParallel = 1e-12f; // |direction component| below which a ray runs along a slab

// Ray against a sphere, origin outside it. t of the entry point or a negative value.
float RaySphere(const Vec3& origin, const Vec3& direction, const Vec3& center, float radius) {
    const Vec3 oc = origin - center;
    const float b = glm::dot(oc, direction);
    const float c = glm::dot(oc, oc) - radius * radius;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return -1.0f;
    return -b - std::sqrt(discriminant);
}

// The shape's local frame: origin at its centre, axes of its rotation.
struct LocalRay {
    Vec3 origin, direction;
};

LocalRay ToLocal(const ColliderShape& shape, const Vec3& origin, const Vec3& direction) {
    const Quat inverse = glm::inverse(shape.rotation);
    return {inverse * (origin - shape.position), inverse * direction};
}

bool RayBox(const Vec3& h, const LocalRay& ray, float& t, Vec3& normal) {
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    int entryAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        if (std::abs(d) < kParallel) {
            if (std::abs(o) > h[axis]) return false;
            continue;
        }
        float nearT = (-h[axis] - o) / d, farT = (h[axis] - o) / d;
        if (nearT > farT) std::swap(nearT, farT);
        if (nearT > tMin) {
            tMin = nearT;
            entryAxis = axis;
        }
        tMax = std::min(tMax, farT);
    }
    if (entryAxis < 0 || tMin > tMax || tMin < 0.0f) return false; // misses, or starts inside
    t = tMin;
    normal = Vec3(0.0f);
    normal[entryAxis] = ray.direction[entryAxis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

bool RayCapsule(float radius, float halfHeight, const LocalRay& ray, float& t, Vec3& normal) {
    const Vec3& o = ray.origin;
    const Vec3& d = ray.direction;
    const Vec3 nearestOnAxis(0.0f, std::clamp(o.y, -halfHeight, halfHeight), 0.0f);
    if (glm::dot(o - nearestOnAxis, o - nearestOnAxis) < radius * radius) return false; // starts inside
    // The entry point lies on the side wall (within the axis segment) or on a cap sphere; every
    // other candidate is a point inside the capsule, so the smallest one wins.
    float best = std::numeric_limits<float>::infinity();
    const float a = d.x * d.x + d.z * d.z;
    if (a > kParallel) {
        const float b = o.x * d.x + o.z * d.z;
        const float c = o.x * o.x + o.z * o.z - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f) {
            const float wall = (-b - std::sqrt(discriminant)) / a;
            const float y = o.y + wall * d.y;
            if (wall >= 0.0f && std::abs(y) <= halfHeight) {
                best = wall;
                const Vec3 p = o + wall * d;
                normal = Vec3(p.x, 0.0f, p.z) / radius;
            }
        }
    }
    for (const float capY : {-halfHeight, halfHeight}) {
        const Vec3 cap(0.0f, capY, 0.0f);
        const float hit = RaySphere(o, d, cap, radius);
        if (hit >= 0.0f && hit < best) {
            best = hit;
            normal = (o + hit * d - cap) / radius;
        }
    }
    if (!std::isfinite(best)) return false;
    t = best;
    return true;
}

} // namespace

bool ColliderShape::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
                            Vec3& normal) const {
    float t = 0.0f;
    Vec3 n(0.0f);
    switch (kind) {
    case Kind::Sphere: {
        const Vec3 oc = origin - position;
        if (glm::dot(oc, oc) < radius * radius) return false; // starts inside
        t = RaySphere(origin, direction, position, radius);
        if (t < 0.0f) return false;
        n = (origin + t * direction - position) / radius;
        break;
    }
    case Kind::Box:
        if (!RayBox(halfExtents, ToLocal(*this, origin, direction), t, n)) return false;
        n = rotation * n;
        break;
    case Kind::Capsule:
        if (!RayCapsule(radius, halfHeight, ToLocal(*this, origin, direction), t, n)) return false;
        n = rotation * n;
        break;
    }
    if (t > maxDistance) return false;
    distance = t;
    normal = glm::normalize(n);
    return true;
}

Bounds ColliderShape::WorldBounds() const {
    switch (kind) {
    case Kind::Sphere:
        return Bounds::FromCenterExtents(position, Vec3(radius));
    case Kind::Capsule: {
        const Vec3 axis = rotation * Vec3(0.0f, halfHeight, 0.0f);
        return Bounds::FromCenterExtents(position, glm::abs(axis) + Vec3(radius));
    }
    case Kind::Box:
        break;
    }
    const glm::mat3 r = glm::mat3_cast(rotation);
    const Vec3 extents =
        glm::abs(r[0]) * halfExtents.x + glm::abs(r[1]) * halfExtents.y + glm::abs(r[2]) * halfExtents.z;
    return Bounds::FromCenterExtents(position, extents);
}

bool ColliderShape::SameDimensions(const ColliderShape& other) const noexcept {
    return kind == other.kind && halfExtents == other.halfExtents && radius == other.radius &&
           halfHeight == other.halfHeight;
}

// [SECTION] overlap: exact yes-or-no tests for every pair of kinds. Triggers and box queries
// need no contact points, so these replace Bullet's GJK and EPA there.

namespace {

using Kind = ColliderShape::Kind;

struct Segment {
    Vec3 a, b;
};

Segment Axis(const ColliderShape& capsule) {
    const Vec3 half = capsule.rotation * Vec3(0.0f, capsule.halfHeight, 0.0f);
    return {capsule.position - half, capsule.position + half};
}

float SquaredDistance(const Vec3& p, const Segment& s) {
    const Vec3 ab = s.b - s.a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - s.a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const Vec3 d = p - (s.a + ab * t);
    return glm::dot(d, d);
}

// Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
float SquaredDistance(const Segment& s1, const Segment& s2) {
    constexpr float kEpsilon = 1e-12f;
    const Vec3 d1 = s1.b - s1.a, d2 = s2.b - s2.a, r = s1.a - s2.a;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) return glm::dot(r, r);
    if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;
            s = denominator > kEpsilon ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vec3 d = (s1.a + d1 * s) - (s2.a + d2 * t);
    return glm::dot(d, d);
}

Vec3 ToBoxSpace(const ColliderShape& box, const Vec3& world) {
    return glm::inverse(box.rotation) * (world - box.position);
}

float SquaredDistanceToBox(const Vec3& local, const Vec3& h) {
    const Vec3 outside = glm::max(glm::abs(local) - h, Vec3(0.0f));
    return glm::dot(outside, outside);
}

// Squared distance from a segment to a box, in the box's frame. Along the segment it is a
// convex, piecewise quadratic function of t; each piece lies between the points where the
// segment crosses a face plane, and each piece's minimum is found in closed form.
float SquaredDistanceToBox(const Vec3& p0, const Vec3& p1, const Vec3& h) {
    const Vec3 d = p1 - p0;
    std::array<float, 8> cuts{};
    size_t count = 0;
    cuts[count++] = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) continue;
        for (const float plane : {-h[axis], h[axis]}) {
            const float t = (plane - p0[axis]) / d[axis];
            if (t > 0.0f && t < 1.0f) cuts[count++] = t;
        }
    }
    cuts[count++] = 1.0f;
    std::sort(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(count));

    float best = SquaredDistanceToBox(p0, h);
    for (size_t i = 0; i + 1 < count; ++i) {
        const float mid = 0.5f * (cuts[i] + cuts[i + 1]);
        // On this piece each axis is inside its slab or beyond one fixed face: sum the squares.
        float qa = 0.0f, qb = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            const float at = p0[axis] + d[axis] * mid;
            if (std::abs(at) <= h[axis]) continue;
            const float offset = p0[axis] - (at > 0.0f ? h[axis] : -h[axis]);
            qa += d[axis] * d[axis];
            qb += 2.0f * d[axis] * offset;
        }
        const float t = qa > 0.0f ? std::clamp(-qb / (2.0f * qa), cuts[i], cuts[i + 1]) : mid; // inside: 0
        best = std::min(best, SquaredDistanceToBox(p0 + d * t, h));
    }
    return best;
}

// Separating axes of two boxes (Ericson 4.4.1); the small epsilon keeps near-parallel edges
// from making up an axis out of rounding.
bool BoxesOverlap(const ColliderShape& a, const ColliderShape& b) {
    constexpr float kEpsilon = 1e-6f;
    const glm::mat3 ra = glm::mat3_cast(a.rotation), rb = glm::mat3_cast(b.rotation);
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(ra[i], rb[j]);
            absR[i][j] = std::abs(r[i][j]) + kEpsilon;
        }
    const Vec3 d = b.position - a.position;
    const Vec3 t(glm::dot(d, ra[0]), glm::dot(d, ra[1]), glm::dot(d, ra[2]));
    const Vec3& ha = a.halfExtents;
    const Vec3& hb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float reachB = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::abs(t[i]) > ha[i] + reachB) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float reachA = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > reachA + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float reachA = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float reachB = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reachA + reachB) return false;
        }
    }
    return true;
}

bool Within(float squaredDistance, float reach) {
    return squaredDistance <= reach * reach;
}

} // namespace

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    // Order the pair so that only one of each mixed case is written.
    const ColliderShape* a = this;
    const ColliderShape* b = &other;
    if (static_cast<int>(a->kind) > static_cast<int>(b->kind)) std::swap(a, b);
    switch (a->kind) {
    case Kind::Box:
        switch (b->kind) {
        case Kind::Box:
            return BoxesOverlap(*a, *b);
        case Kind::Sphere:
            return Within(SquaredDistanceToBox(ToBoxSpace(*a, b->position), a->halfExtents), b->radius);
        case Kind::Capsule: {
            const Segment s = Axis(*b);
            return Within(SquaredDistanceToBox(ToBoxSpace(*a, s.a), ToBoxSpace(*a, s.b), a->halfExtents),
                          b->radius);
        }
        }
        break;
    case Kind::Sphere:
        if (b->kind == Kind::Sphere) {
            const Vec3 d = a->position - b->position;
            return Within(glm::dot(d, d), a->radius + b->radius);
        }
        return Within(SquaredDistance(a->position, Axis(*b)), a->radius + b->radius);
    case Kind::Capsule:
        return Within(SquaredDistance(Axis(*a), Axis(*b)), a->radius + b->radius);
    }
    return false;
}

float ColliderShape::SmallestHalfSize() const noexcept {
    switch (kind) {
    case Kind::Sphere:
    case Kind::Capsule: return radius;
    case Kind::Box: break;
    }
    return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
}

bool ColliderShape::MeetsOnTheWay(const Vec3& from, const ColliderShape& other, const Vec3& otherFrom) const {
    // Far more samples than a frame's run needs; a longer way is tested more coarsely.
    constexpr float kMostSamples = 256.0f;
    constexpr float kThinnest = 1e-3f; // a flat volume still gets a bounded number of samples
    const Vec3 way = position - from;
    const Vec3 otherWay = other.position - otherFrom;
    const float relative = glm::length(way - otherWay);
    const float spacing = std::max(std::min(SmallestHalfSize(), other.SmallestHalfSize()), kThinnest);
    const float samples = std::min(std::ceil(relative / spacing), kMostSamples);
    if (!(samples > 1.0f)) return Overlaps(other);
    ColliderShape self = *this;
    ColliderShape them = other;
    for (float i = 1.0f; i <= samples; i += 1.0f) {
        const float t = i / samples;
        self.position = from + way * t;
        them.position = otherFrom + otherWay * t;
        if (self.Overlaps(them)) return true;
    }
    return false;
}

} // namespace sf
