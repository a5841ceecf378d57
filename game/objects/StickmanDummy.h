#pragma once
// One pose slot of a weapon: an invisible stickman whose model and bones hold the pose, and
// whose renderer holds the material, that a collected stickman is moved into.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf {
class SkinnedMeshRenderer;
} // namespace sf

namespace sf::game {

class StickmanDummy : public Component {
public:
    std::vector<Ref<Transform>> rigParts; // rig first, hierarchy order: bone k matches a stickman's bone k
    Ref<Transform> rig;
    Ref<SkinnedMeshRenderer> meshRenderer;
    Ref<Transform> stickmanModel; // the first child

    // Lists the bones under `rig` unless already listed, hides the figure, finds the model.
    void Init();
};

} // namespace sf::game
