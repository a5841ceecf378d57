/*
 * Swaps a renderer's materials and keeps it listed in its scene's registry while it is enabled.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderRegistry.h"
#include "engine/scene/Scene.h"

namespace sf {

// A reference got from material() must not be used after this, as the copy behind it is let go.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared = material ? std::move(material) : Material::Default();
    own.reset();
}

Material& Renderer::material() {
    if (!own) own = shared->CloneInstance();
    return *own;
}

void Renderer::OnEnable() {
    scene().System<RenderRegistry>().Add(*this);
}

void Renderer::OnDisable() {
    if (RenderRegistry* registry = scene().FindSystem<RenderRegistry>()) registry->Remove(*this);
}

} // namespace sf
