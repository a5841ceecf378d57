#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace sf {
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
        return {position, Vec3(radius)};
    case Kind::Capsule: {
        const Vec3 axis = rotation * Vec3(0.0f, halfHeight, 0.0f);
        return {position, glm::abs(axis) + Vec3(radius)};
    }
    case Kind::Box:
        break;
    }
    const glm::mat3 r = glm::mat3_cast(rotation);
    const Vec3 extents =
        glm::abs(r[0]) * halfExtents.x + glm::abs(r[1]) * halfExtents.y + glm::abs(r[2]) * halfExtents.z;
    return {position, extents};
}

bool ColliderShape::SameDimensions(const ColliderShape& other) const noexcept {
    return kind == other.kind && halfExtents == other.halfExtents && radius == other.radius &&
           halfHeight == other.halfHeight;
}

} // namespace sf
