#pragma once
// Draws a rigged figure made of rigid parts: each part is a mesh that follows one bone
// transform (the animator moves the bones). The whole figure has one material, so one write
// recolours all of it, and its parts still batch with every other figure's.

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace sf {

class Transform;

struct SkinnedPart {
    Ref<Transform> bone; // a dead bone hides its part
    std::shared_ptr<const Mesh> mesh;
    Mat4 offset{1.0f}; // the mesh's placement in the bone's space
};

class SkinnedMeshRenderer : public Renderer {
public:
    void AddPart(Transform& bone, std::shared_ptr<const Mesh> mesh, const Mat4& offset = Mat4(1.0f));
    void ClearParts() { parts.clear(); }
    [[nodiscard]] const std::vector<SkinnedPart>& partList() const noexcept { return parts; }

    void CollectDraws(DrawBatcher& batcher) const override;
    [[nodiscard]] Bounds worldBounds() const override;

private:
    std::vector<SkinnedPart> parts;
};

} // namespace sf
