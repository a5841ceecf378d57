/*
 * Blends two camera poses part by part with one clamped weight, and supplies the smoothstep curve
 * for easing such a weight.
 */
#include "engine/camera/CameraPose.h"

namespace sf {

CameraPose CameraPose::Blend(const CameraPose& from, const CameraPose& to, float t) {
    const float k = Clamp01(t);
    CameraPose out;
    out.position = glm::mix(from.position, to.position, k);
    out.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, k));
    out.lens.fieldOfView = LerpUnclamped(from.lens.fieldOfView, to.lens.fieldOfView, k);
    out.lens.farClipPlane = LerpUnclamped(from.lens.farClipPlane, to.lens.farClipPlane, k);
    return out;
}

float EaseInOut(float t) {
    const float k = Clamp01(t);
    // For example, k = 0.25 gives 0.0625 * 2.5 = 0.15625.
    return k * k * (3.0f - 2.0f * k);
}

} // namespace sf
