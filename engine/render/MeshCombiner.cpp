/*
 * Merges the meshes of several renderers into one, either for a hand-filled list or for a whole
 * object tree. The tree pass first sorts renderers into looks, then creates one child renderer per
 * look, points a combiner component's two fields at the look's sources and that child, and runs
 * the single merge. Sources are disabled and destroyed only after their merge, because it reads
 * their meshes and transforms through live references.
 */
#include "engine/render/MeshCombiner.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <memory>
#include <string>

namespace sf {
namespace {

// Renderers whose instances would draw identically, colour included: they may share a mesh.
bool DrawAlike(const MeshRenderer& a, const MeshRenderer& b) {
    // Materials are compared field by field, not by address, so two separate material objects with
    // equal settings still fall into one look.
    const Material& x = a.drawnMaterial();
    const Material& y = b.drawnMaterial();
    return x.color == y.color && x.texture == y.texture && x.shading == y.shading && x.blend == y.blend &&
           x.doubleSided == y.doubleSided && x.queue() == y.queue() && a.castShadows == b.castShadows &&
           a.receiveShadows == b.receiveShadows;
}

// The sources of one look, gathered before any merged renderer joins the tree.
struct Look {
    // The renderer that opened the look and the only one later candidates are compared with; it is
    // also the first entry of `sources`.
    MeshRenderer* first = nullptr;
    std::vector<Ref<MeshRenderer>> sources;
};

MeshRenderer& MergedRenderer(GameObject& root, const MeshRenderer& like, size_t index) {
    GameObject& merged = root.scene().CreateGameObject(root.name() + " Combined " + std::to_string(index),
                                                       &root.transform());
    // An own material copy would split from the sources' shared one; keep sharing where they did.
    std::shared_ptr<Material> material = like.hasOwnMaterial()
                                             ? std::make_shared<Material>(like.drawnMaterial())
                                             : like.sharedMaterial();
    MeshRenderer& renderer = merged.AddComponent<MeshRenderer>(nullptr, std::move(material));
    renderer.castShadows = like.castShadows;
    renderer.receiveShadows = like.receiveShadows;
    return renderer;
}

// Room for every source at once: growing by copies would move the scenery's vertices many times.
void ReserveFor(Mesh& combined, const std::vector<Ref<MeshRenderer>>& sources) {
    size_t vertices = 0, indices = 0;
    for (const Ref<MeshRenderer>& ref : sources)
        if (const MeshRenderer* source = ref.Get(); source && source->mesh) {
            vertices += source->mesh->positions.size();
            indices += source->mesh->indices.size();
        }
    combined.positions.reserve(vertices);
    combined.normals.reserve(vertices);
    combined.uvs.reserve(vertices);
    combined.indices.reserve(indices);
}

} // namespace

bool MeshCombiner::CombineMeshes() {
    MeshRenderer* target = targetMeshFilter.Get();
    if (!target) {
        Log::Warning("MeshCombiner on " + gameObject().name() + ": no target renderer; nothing combined");
        return false;
    }
    // Takes vertices from source space to world space and on into the target's space. With plain
    // translations, a source at x = 5 and a target at x = 2 put the source's origin at x = 3 in
    // the merged mesh.
    const Mat4 toTarget = target->transform().worldToLocalMatrix();
    auto combined = std::make_shared<Mesh>();
    ReserveFor(*combined, sourceMeshFilters);
    for (const Ref<MeshRenderer>& ref : sourceMeshFilters) {
        const MeshRenderer* source = ref.Get();
        // Destroyed sources and those without a mesh are skipped. If none remain, the target still
        // receives a mesh, an empty one, and the result is true.
        if (!source || !source->mesh) continue;
        combined->Append(*source->mesh, toTarget * source->transform().localToWorldMatrix());
    }
    // Assigned after the loop, so a target that is also listed as a source contributes its old
    // mesh first.
    target->mesh = std::move(combined);
    return true;
}

size_t MeshCombiner::CombineChildren(GameObject& root) {
    std::vector<Look> looks;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->enabled() || !renderer->mesh) continue;
        auto same = std::find_if(looks.begin(), looks.end(),
                                 [renderer](const Look& look) { return DrawAlike(*look.first, *renderer); });
        // Inserting may move the vector's storage, so the iterator is taken anew from `insert`.
        // Renderers with looks A, B, A give two entries, holding two sources and one.
        if (same == looks.end()) same = looks.insert(looks.end(), Look{renderer, {}});
        same->sources.emplace_back(renderer);
    }
    MeshCombiner& combiner = root.GetComponent<MeshCombiner>() ? *root.GetComponent<MeshCombiner>()
                                                                : root.AddComponent<MeshCombiner>();
    size_t merged = 0;
    for (size_t i = 0; i < looks.size(); ++i) {
        combiner.sourceMeshFilters = looks[i].sources;
        combiner.targetMeshFilter = MergedRenderer(root, *looks[i].first, i);
        combiner.CombineMeshes();
        for (const Ref<MeshRenderer>& source : looks[i].sources) {
            // Disabled now so that it never draws beside its merged copy; gone at the frame's end.
            source->SetEnabled(false);
            root.scene().Destroy(*source);
        }
        // Counts sources, not new renderers: five renderers in two looks return 5. A look with a
        // single source is replaced and counted too.
        merged += looks[i].sources.size();
    }
    // The combiner stays on the root, so its references to destroyed sources and to the last
    // target are dropped.
    combiner.sourceMeshFilters.clear();
    combiner.targetMeshFilter = nullptr;
    return merged;
}

} // namespace sf
