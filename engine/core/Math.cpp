/*
 * Converts between rotation forms and steps or blends values toward a target. The two Euler
 * conversions depend on one multiplication order and must change together. Angle wrapping rests on
 * Repeat, which both the Euler output and DeltaAngle use.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace sf {

Quat EulerToQuat(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3s::right);
    const Quat qy = glm::angleAxis(r.y, Vec3s::up);
    const Quat qz = glm::angleAxis(r.z, Vec3s::forward);
    // The rightmost factor acts first, so roll is applied before pitch and pitch before yaw.
    return qy * qx * qz;
}

Vec3 QuatToEuler(const Quat& q) {
    // Inverse of qy * qx * qz: pitch from the rotated forward's y, then yaw and roll.
    const Mat4 m = glm::mat4_cast(glm::normalize(q));
    // glm indexes column first, so m[2] is the rotated forward. Rounding can push the value just
    // past 1, where asin would give NaN.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else { // gimbal lock: fold roll into yaw
        // With pitch at 90 degrees only yaw minus roll can be recovered: yaw 30 and roll 10 come
        // back as yaw 20 and roll 0.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    Vec3 deg = glm::degrees(Vec3(pitch, yaw, roll));
    for (int i = 0; i < 3; ++i) {
        deg[i] = Repeat(deg[i], 360.0f);
        // Rounding noise such as -0.0001 wraps to 359.9999; it is reported as 0 instead.
        if (deg[i] > 359.9995f) deg[i] = 0.0f;
    }
    return deg;
}

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return kIdentityRotation;
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // Up and forward are parallel, as when looking straight up with the default up, so z stands in
    // for up.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3s::forward, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    // q and -q are the same rotation, so the sign of the dot product is dropped to measure the
    // shorter way.
    const float cosine = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float degrees = glm::degrees(2.0f * std::acos(cosine));
    if (degrees <= maxDegrees || degrees <= 0.0f) return to;
    return glm::slerp(from, to, maxDegrees / degrees);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }
// Floor makes negative input wrap upward: Repeat(-30, 360) is -30 + 360 = 330. The clamp catches
// rounding at the ends.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

// Takes the shorter way round: 10 to 350 wraps to 340, which is above 180 and becomes -20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

} // namespace sf
