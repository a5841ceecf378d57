#pragma once
// Draws one mesh at its object's transform.

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace sf {

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<const Mesh> mesh; // null draws nothing

    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<const Mesh> drawnMesh,
                          std::shared_ptr<Material> material = nullptr);

    void CollectDraws(DrawBatcher& batcher) const override;
    [[nodiscard]] Bounds worldBounds() const override;
};

} // namespace sf
