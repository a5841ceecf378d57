#include "game/objects/StickmanDummy.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/templates/StickmanFigure.h"

namespace sf::game {

void StickmanDummy::Init() {
    if (rigParts.empty())
        if (Transform* root = rig.Get()) StickmanFigure::CollectRigParts(*root, rigParts);
    if (SkinnedMeshRenderer* body = meshRenderer.Get()) body->SetEnabled(false);
    Transform& t = transform();
    stickmanModel = t.childCount() > 0 ? &t.GetChild(0) : nullptr;
}

} // namespace sf::game
