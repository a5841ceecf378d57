#pragma once
// One block of the level end's multiplier row: a factor printed on it ("x1.5") and the cubes
// that carry its colour. It waits below the ground at zero scale until the row rises.

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace sf {
class MeshRenderer;
class TextLabel3D;
} // namespace sf

namespace sf::game {

class Muliplier : public Component {
public:
    float multiplier = 1.0f; // the money factor of this block, > 0
    Ref<TextLabel3D> multiplierText;
    std::shared_ptr<Material> multiplierMat;
    std::vector<Ref<MeshRenderer>> cubes; // the first two flash when a stickman lands

    // The label reads "x" and the factor with one decimal; every cube takes multiplierMat.
    void Init();
    void Awake() override { Init(); }
};

} // namespace sf::game
