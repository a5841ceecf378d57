#pragma once
// Vector and rotation types of the whole engine: glm, single precision, right-handed, y up,
// z forward along the road. Angles in the API are degrees unless a name says otherwise.

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Vec3s {
inline constexpr Vec3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 forward{0.0f, 0.0f, 1.0f};
} // namespace Vec3s

inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw).
[[nodiscard]] Quat EulerToQuat(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), the inverse of EulerToQuat.
[[nodiscard]] Vec3 QuatToEuler(const Quat& rotation);
[[nodiscard]] Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation that turns +z to `forward` with `up` as close to +y as possible.
[[nodiscard]] Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3s::up);

[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
[[nodiscard]] Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// Turns `from` toward `to` by at most `maxDegrees`, landing exactly on `to` when within reach.
[[nodiscard]] Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
[[nodiscard]] float Lerp(float a, float b, float t);       // t clamped to [0, 1]
[[nodiscard]] float LerpUnclamped(float a, float b, float t);
[[nodiscard]] float InverseLerp(float a, float b, float value);
[[nodiscard]] float Clamp01(float value);
[[nodiscard]] float Repeat(float t, float length);
[[nodiscard]] float DeltaAngle(float current, float target); // degrees, in (-180, 180]

} // namespace sf
