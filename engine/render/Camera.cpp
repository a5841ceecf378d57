/*
 * Turns a camera's transform and lens into view and projection matrices, converts points between
 * world, viewport and screen, and builds rays from them. Screen conversions are the viewport ones
 * scaled by the screen size in the current RenderContext. Enabling puts the camera in its scene's
 * RenderRegistry and disabling takes it out; main searches those registries. A camera with the
 * main tag also publishes its position and reach to the scene's view point, and withdraws them
 * when disabled.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderContext.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace sf {
namespace {

// Our cameras look down +z with +x right; GL's eye space looks down -z.
const Mat4 kFlipZ = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));

Camera* FindMain(Scene& scene, bool tagged) {
    const RenderRegistry* registry = scene.FindSystem<RenderRegistry>();
    if (!registry) return nullptr;
    for (Camera* c : registry->cameraList())
        if (!tagged || c->CompareTag(Camera::kMainCameraTag)) return c;
    return nullptr;
}

} // namespace

Vec2 Camera::screenSize() noexcept {
    return RenderContext::Current().screenSize;
}

void Camera::SetScreenSize(int width, int height) {
    // The floor of one pixel keeps aspect and the pixel-to-viewport conversions from dividing by
    // zero.
    RenderContext::Current().screenSize = Vec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
}

int Camera::pixelWidth() const noexcept {
    return static_cast<int>(RenderContext::Current().screenSize.x);
}
int Camera::pixelHeight() const noexcept {
    return static_cast<int>(RenderContext::Current().screenSize.y);
}
float Camera::aspect() const noexcept {
    return RenderContext::Current().screenSize.x / RenderContext::Current().screenSize.y;
}

Mat4 Camera::ViewMatrixFor(const Vec3& position, const Quat& rotation) {
    // Built from position and rotation alone, so an object's scale never reaches the view. The
    // flip is applied after the inverse: a point 5 units ahead is at z = 5 in camera space and at
    // z = -5 in eye space.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    return kFlipZ * glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionFor(float fieldOfViewDegrees, float aspectRatio, float nearPlane, float farPlane) {
    const float fov = glm::radians(std::clamp(fieldOfViewDegrees, 0.01f, 179.0f));
    // Near is raised before far is held against it, so the depth range cannot collapse: near 0 and
    // far 0 become 0.0001 and 0.0001001.
    nearPlane = std::max(nearPlane, 1e-4f);
    farPlane = std::max(farPlane, nearPlane * 1.001f);
    return glm::perspective(fov, aspectRatio, nearPlane, farPlane);
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    return ViewMatrixFor(t.position(), t.rotation());
}

Mat4 Camera::projectionMatrix() const {
    return ProjectionFor(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 eye = viewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * eye;
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {0.5f * clip.x / w + 0.5f, 0.5f * clip.y / w + 0.5f, -eye.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return {v.x * RenderContext::Current().screenSize.x, v.y * RenderContext::Current().screenSize.y, v.z};
}

Vec3 Camera::EyeDirection(const Vec2& viewport) const {
    // The clamp must match ProjectionFor, or points would not survive a round trip. With a field
    // of view of 90 and aspect 0.5, viewport (1, 0.5) gives (0.5, 0, 1). Because z is 1,
    // multiplying by a distance measures it along the forward axis, not along the slanted line.
    const float tanHalf = std::tan(0.5f * glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)));
    return {(2.0f * viewport.x - 1.0f) * tanHalf * aspect(), (2.0f * viewport.y - 1.0f) * tanHalf, 1.0f};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * (EyeDirection(Vec2(viewport)) * viewport.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint({screen.x / RenderContext::Current().screenSize.x, screen.y / RenderContext::Current().screenSize.y, screen.z});
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    const Transform& t = transform();
    const Vec3 eye = EyeDirection(viewport);
    const Vec3 direction = glm::normalize(t.rotation() * eye);
    // Scaled before normalizing: the eye vector has z = 1, so its multiple by near lies on the
    // near plane. The unit direction would fall short of it away from the centre of the view.
    return {t.position() + t.rotation() * (eye * std::max(nearClipPlane, 0.0f)), direction};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    return ViewportPointToRay({screen.x / RenderContext::Current().screenSize.x, screen.y / RenderContext::Current().screenSize.y});
}

Camera* Camera::main() {
    Scene* active = SceneManager::activeScene();
    Scene& persistent = SceneManager::persistentScene();
    // The tagged pass covers both scenes before the untagged one starts, so a tagged camera in the
    // persistent scene wins over an untagged one in the active scene.
    for (bool tagged : {true, false}) {
        if (active)
            if (Camera* c = FindMain(*active, tagged)) return c;
        if (Camera* c = FindMain(persistent, tagged)) return c;
    }
    return nullptr;
}

float Camera::viewReach() const {
    const RenderSettings* settings = scene().FindSystem<RenderSettings>();
    if (settings && settings->fog) return std::min(farClipPlane, settings->fogEndDistance);
    return farClipPlane;
}

void Camera::LateUpdate() {
    if (CompareTag(kMainCameraTag)) scene().viewPoint().Publish(transform().position(), viewReach());
}

void Camera::OnEnable() {
    scene().System<RenderRegistry>().Add(*this);
}

void Camera::OnDisable() {
    if (CompareTag(kMainCameraTag)) scene().viewPoint().Withdraw();
    if (RenderRegistry* registry = scene().FindSystem<RenderRegistry>()) registry->Remove(*this);
}

} // namespace sf
