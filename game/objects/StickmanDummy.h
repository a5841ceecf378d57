#pragma once
// One pose slot of a weapon: an invisible stickman whose model and bones hold the pose, and
// whose renderer holds the material, that a collected stickman is moved into. A ladder holds
// hundreds of slots, most of them never used in a level, so the figure of a slot made from data
// is built when the slot is first prepared.

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/objects/PoseDef.h"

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
    PoseDef pose;                 // the figure a slot without one is given
    Color color = Colors::white;

    // Builds the posed figure if the slot has none, lists the bones under `rig` unless already
    // listed, hides the figure, finds the model.
    void Init();
    [[nodiscard]] bool ready() const noexcept { return static_cast<bool>(stickmanModel); }

private:
    void BuildFigure();
};

} // namespace sf::game
