#include "engine/render/DirectionalLight.h"

#include "engine/render/RenderRegistry.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace sf {

Vec3 DirectionalLight::direction() const {
    return glm::normalize(transform().forward());
}

void DirectionalLight::SetDirection(const Vec3& travel) {
    if (glm::dot(travel, travel) < 1e-12f) return;
    const Vec3 forward = glm::normalize(travel);
    // Straight up or down has no yaw; any up vector off the axis does.
    const Vec3 up = std::abs(forward.y) > 0.999f ? Vec3s::forward : Vec3s::up;
    transform().SetRotation(LookRotation(forward, up));
}

void DirectionalLight::OnEnable() {
    scene().System<RenderRegistry>().Add(*this);
}

void DirectionalLight::OnDisable() {
    if (RenderRegistry* registry = scene().FindSystem<RenderRegistry>()) registry->Remove(*this);
}

} // namespace sf
