#pragma once
// Merges static meshes so that they cost one draw: the sources' triangles, each placed by its
// renderer's world transform, become one mesh drawn by a target renderer. A merged mesh keeps
// one material, so only renderers that draw alike can share one; `CombineChildren` sorts a tree
// of renderers into one merged renderer per look.

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace sf {

class MeshCombiner : public Component {
public:
    std::vector<Ref<MeshRenderer>> sourceMeshFilters;
    Ref<MeshRenderer> targetMeshFilter;

    // Gives the target a new mesh holding every live source's mesh, in the target's local
    // space. The sources are left as they are. False (logged) without a target.
    bool CombineMeshes();

    // Every active, enabled mesh renderer under `root` (root included) is merged with the others
    // that draw alike (material and shadow flags) into a new child of `root`, one per look; the
    // merged sources stop drawing and are destroyed. Returns the number of merged renderers.
    static size_t CombineChildren(GameObject& root);
};

} // namespace sf
