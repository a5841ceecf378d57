#pragma once
// A stickman waiting on the road: the runner's touch sends it onto the runner's gun. Listed as
// made, for the manager that readies every one as the level starts.

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/InstanceList.h"
#include "engine/scene/Ref.h"
#include "game/core/Interractable.h"
#include "game/objects/IBreakeReward.h"

namespace sf {
class Animator;
class SkinnedMeshRenderer;
} // namespace sf

namespace sf::game {

class CollectableStickman : public Interractable, public IBreakeReward, public InstanceList<CollectableStickman> {
public:
    Ref<Transform> rig;                   // the skeleton's root; found under the model when not given
    std::vector<Ref<Transform>> rigParts; // rig first, hierarchy order: bone k matches a slot's bone k
    Ref<Animator> stickmanAnimator;
    Ref<SkinnedMeshRenderer> stickmanRenderer;
    Ref<Transform> stickmanModel; // the first child

    // Finds the model, the rig with its bones, the animator and the body renderer.
    void Init();
    // Joins the list of the level's stickmen, then Init.
    void Activate() override;
    void Interract(Transform& interractor) override;
    // Every part of the figure takes `color`.
    void ApplyColor(const Color& color);
};

} // namespace sf::game
