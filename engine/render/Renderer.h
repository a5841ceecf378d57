#pragma once
// Base of the components that draw meshes. A renderer draws its shared material until it first
// asks for its own: `material()` then copies the shared one once and keeps that copy, so writing
// one renderer's colour never changes the others. Setting the shared material drops the copy.
// Renderers work without a GL context: a headless run keeps them and simply draws nothing.

#include "engine/core/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>

namespace sf {

class DrawBatcher;
class RenderRegistry;

class Renderer : public Component {
public:
    bool castShadows = true;
    bool receiveShadows = true;

    // Never null: a renderer given none shares Material::Default().
    [[nodiscard]] const std::shared_ptr<Material>& sharedMaterial() const noexcept { return shared; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the shared one on the first call.
    [[nodiscard]] Material& material();
    [[nodiscard]] bool hasOwnMaterial() const noexcept { return own != nullptr; }
    // The material drawn: the own copy if any, else the shared one. Reading it copies nothing.
    [[nodiscard]] const Material& drawnMaterial() const noexcept { return own ? *own : *shared; }

    // Adds this renderer's instances to the frame's batches.
    virtual void CollectDraws(DrawBatcher& batcher) const = 0;
    // World-space box around everything it draws; empty at the origin when it draws nothing.
    [[nodiscard]] virtual Bounds worldBounds() const = 0;

    void OnEnable() final;
    void OnDisable() final;

protected:
    Renderer() = default;

private:
    friend class RenderRegistry;
    std::shared_ptr<Material> shared = Material::Default();
    std::shared_ptr<Material> own;
    int registrySlot = -1;
};

} // namespace sf
