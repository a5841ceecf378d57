/*
 * Prepares a pose slot in stages, each skipped when its result is already there: a figure is built
 * only without a rig, and bones are listed only when the list is empty.
 */
#include "game/objects/StickmanDummy.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/objects/StickmanFigure.h"

namespace sf::game {

void StickmanDummy::Init() {
    if (!rig) BuildFigure();
    if (rigParts.empty())
        if (Transform* root = rig.Get()) StickmanFigure::CollectRigParts(*root, rigParts);
    if (SkinnedMeshRenderer* body = meshRenderer.Get()) body->SetEnabled(false);
    Transform& t = transform();
    // Must follow the building step, which places the new model as the first child.
    stickmanModel = t.childCount() > 0 ? &t.GetChild(0) : nullptr;
}

void StickmanDummy::BuildFigure() {
    GameObject& model = StickmanFigure::BuildStill(gameObject(), color);
    rig = StickmanFigure::FindRig(model.transform());
    meshRenderer = model.GetComponent<SkinnedMeshRenderer>();
    if (Transform* root = rig.Get()) StickmanFigure::ApplyPose(*root, pose);
}

} // namespace sf::game
