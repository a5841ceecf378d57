#pragma once
// The view into the scene: a perspective camera at its object's transform, looking down its
// forward (+z) with +x to the right of the screen and +y up. It clears to a background colour or
// a sky gradient: the background colour below the horizon, rising to the top colour at the top
// of the screen. Screen points are window pixels with the origin at the lower left; the
// screen size is the window's, shared by every camera (540 x 960 until a window says otherwise).
// A camera tagged "MainCamera" publishes where it stands and how far it sees (its far plane, or
// the scene's fog end when nearer) as its scene's view point after each frame's LateUpdate.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace sf {

enum class CameraBackground { SolidColor, Gradient };

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;                             // vertical, degrees, (0, 180)
    float nearClipPlane = 0.3f;                            // scene units, > 0
    float farClipPlane = 1000.0f;                          // scene units, > near
    Color backgroundColor = Color::FromBytes(0, 163, 255); // a gradient's horizon: match the fog to it
    CameraBackground background = CameraBackground::SolidColor;
    Color backgroundTopColor =
        Color::FromBytes(150, 215, 255); // a gradient's colour at the top of the screen

    [[nodiscard]] static Vec2 screenSize() noexcept;
    static void SetScreenSize(int width, int height); // each clamped to >= 1
    [[nodiscard]] int pixelWidth() const noexcept;
    [[nodiscard]] int pixelHeight() const noexcept;
    [[nodiscard]] float aspect() const noexcept; // width / height

    [[nodiscard]] Mat4 viewMatrix() const;       // world to eye space (eye looks down -z, GL style)
    [[nodiscard]] Mat4 projectionMatrix() const; // GL clip space
    // The same for any pose and lens, for views without a Camera object (icons).
    [[nodiscard]] static Mat4 ViewMatrixFor(const Vec3& position, const Quat& rotation);
    [[nodiscard]] static Mat4 ProjectionFor(float fieldOfViewDegrees, float aspect, float nearPlane,
                                            float farPlane);
    [[nodiscard]] Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // x, y: screen pixels; z: distance in front of the camera along its forward (< 0 behind it).
    [[nodiscard]] Vec3 WorldToScreenPoint(const Vec3& world) const;
    // x, y in [0, 1] across the view; z as above.
    [[nodiscard]] Vec3 WorldToViewportPoint(const Vec3& world) const;
    // The inverse pair: z is the distance in front of the camera.
    [[nodiscard]] Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    [[nodiscard]] Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    // From the near plane through the screen point.
    [[nodiscard]] Ray ScreenPointToRay(const Vec2& screen) const;
    [[nodiscard]] Ray ViewportPointToRay(const Vec2& viewport) const;

    // The first enabled camera tagged "MainCamera" of the active scene, then of the persistent
    // scene; else the first enabled camera found; null when there is none.
    [[nodiscard]] static Camera* main();

    // The distance beyond which nothing this camera shows is seen: far plane or fog end.
    [[nodiscard]] float viewReach() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class RenderRegistry;
    [[nodiscard]] Vec3 EyeDirection(const Vec2& viewport) const; // camera space, z = 1
    int registrySlot = -1;
};

} // namespace sf
