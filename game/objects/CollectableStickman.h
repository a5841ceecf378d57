#pragma once
// A stickman waiting on the road: the runner's touch sends it onto the runner's gun.

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "game/objects/Interractable.h"

namespace sf {
class Animator;
} // namespace sf

namespace sf::game {

class CollectableStickman : public Interractable {
public:
    Ref<Animator> stickmanAnimator;
    Ref<Transform> stickmanModel; // the first child

    // Finds the animator and the model under this object.
    void Init();
    // Joins the list of the level's stickmen, then Init.
    void Activate();
    void Interract(Transform& interractor) override;
    // Every part of the figure takes `color`.
    void ApplyColor(const Color& color);
};

} // namespace sf::game
