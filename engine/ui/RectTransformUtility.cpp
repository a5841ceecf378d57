#include "engine/ui/RectTransformUtility.h"

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace sf::ui {

Vec3 RectTransformUtility::WorldToScreenPoint(const Mat4& viewProjection, const Vec4& viewport,
                                              const Vec3& world) {
    const Vec4 clip = viewProjection * Vec4(world, 1.0f);
    // w = 0 lies on the camera plane; a tiny w keeps the result finite and on the right side.
    const float w = std::abs(clip.w) < 1e-7f ? std::copysign(1e-7f, clip.w) : clip.w;
    const Vec2 ndc = Vec2(clip) / w;
    return {viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.z, viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.w,
            clip.w};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              Vec2& localPoint) {
    (void)rect.anchoredPosition(); // brings the Transform up to date with the layout
    const Mat4& m = rect.transform().localToWorldMatrix();
    const Vec3 origin(m[3]);
    const Vec3 ex(m[0]), ey(m[1]);
    const Vec3 normal = glm::cross(ex, ey);
    const float normalLength2 = glm::dot(normal, normal);
    if (normalLength2 < 1e-12f || std::abs(normal.z) < 1e-6f * std::sqrt(normalLength2)) return false;
    // The view ray runs along z through the pixel; meet it with the rectangle's plane, then express
    // the meeting point in the plane's own axes (no matrix inverse: a zero z scale is fine).
    const float t = glm::dot(origin - Vec3(screenPoint, 0.0f), normal) / normal.z;
    const Vec3 d = Vec3(screenPoint, t) - origin;
    localPoint = {glm::dot(glm::cross(d, ey), normal) / normalLength2,
                  glm::dot(glm::cross(ex, d), normal) / normalLength2};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint) {
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

} // namespace sf::ui
