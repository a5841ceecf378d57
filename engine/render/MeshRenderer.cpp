/*
 * Passes a mesh, its object's world matrix and the drawn material to the batcher, and derives
 * world bounds from the same matrix; without a mesh nothing is added and the bounds are default
 * ones.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawBatcher.h"
#include "engine/scene/Transform.h"

namespace sf {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> drawnMesh, std::shared_ptr<Material> material)
    : mesh(std::move(drawnMesh)) {
    if (material) SetSharedMaterial(std::move(material));
}

void MeshRenderer::CollectDraws(DrawBatcher& batcher) const {
    if (!mesh) return;
    batcher.Add(*mesh, transform().localToWorldMatrix(), drawnMaterial(), castShadows, receiveShadows);
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {};
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

} // namespace sf
