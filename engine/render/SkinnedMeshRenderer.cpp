/*
 * Draws a figure as a list of rigid meshes, each carried by its bone. Drawing and bounds use the
 * same matrix and skip the same parts, so the box covers just what is drawn.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/render/DrawBatcher.h"
#include "engine/scene/Transform.h"

namespace sf {

void SkinnedMeshRenderer::AddPart(Transform& bone, std::shared_ptr<const Mesh> mesh, const Mat4& offset) {
    parts.push_back({Ref<Transform>(bone), std::move(mesh), offset});
}

void SkinnedMeshRenderer::CollectDraws(DrawBatcher& batcher) const {
    const Material& m = drawnMaterial();
    for (const SkinnedPart& part : parts) {
        const Transform* bone = part.bone.Get();
        if (!bone || !part.mesh) continue;
        // The offset applies first, taking the mesh into bone space; the bone then takes it to the
        // world.
        batcher.Add(*part.mesh, bone->localToWorldMatrix() * part.offset, m, castShadows, receiveShadows);
    }
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    Bounds all;
    bool any = false;
    for (const SkinnedPart& part : parts) {
        const Transform* bone = part.bone.Get();
        if (!bone || !part.mesh) continue;
        const Bounds b = part.mesh->bounds().Transformed(bone->localToWorldMatrix() * part.offset);
        // The first usable part replaces the default box, which would otherwise be merged into the
        // result.
        if (any)
            all.Encapsulate(b);
        else
            all = b;
        any = true;
    }
    return all;
}

} // namespace sf
