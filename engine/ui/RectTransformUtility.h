#pragma once
// Conversions between the 3D world, window pixels and UI rectangles. The camera lives in the
// renderer, so world points go through its view-projection matrix and viewport instead.

#include "engine/core/Math.h"

namespace sf::ui {

class RectTransform;

class RectTransformUtility {
public:
    // A world point in window pixels (origin lower left) of `viewport` (x, y, width, height, pixels).
    // z is the depth in front of the camera (clip w: world units along its view for a perspective
    // camera); below zero the point is behind the camera and x, y are mirrored, not a place on screen.
    [[nodiscard]] static Vec3 WorldToScreenPoint(const Mat4& viewProjection, const Vec4& viewport,
                                                 const Vec3& world);
    // The point of `rect`'s plane under a window pixel, in its local canvas units (relative to its
    // pivot, as rect() is). False when the rectangle is edge-on or collapsed (a zero scale).
    [[nodiscard]] static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                                 Vec2& localPoint);
    [[nodiscard]] static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint);
};

} // namespace sf::ui
