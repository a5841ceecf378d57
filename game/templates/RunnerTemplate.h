#pragma once
// The runner the game scene supplies: the rig (controller, swipe flags) at the start of the
// road, the character under it (Player, kinematic body, capsule trigger) and the model under
// that, whose look BuildVisual makes. On a curved road the rig runs along the road's path
// (SplineFollower, PathFollowCharacterController) instead of straight along +z.

#include <memory>

#include "engine/scene/Template.h"

namespace sf {
class GameObject;
class Scene;
} // namespace sf

namespace sf::game {

struct RunnerSettings;
class RoadPath;

class RunnerTemplate {
public:
    // Builds the runner with its per-frame work off until the level starts; returns the rig.
    static GameObject& Build(Scene& scene, const RunnerSettings& settings,
                             const std::shared_ptr<const RoadPath>& road = nullptr);
    // The stickman that waits beside the runner and joins the gun with the first one collected.
    static Template StartStickman();
    // The character's look, built under `model` (feet at its origin, facing +z).
    static void BuildVisual(GameObject& model);
};

} // namespace sf::game
