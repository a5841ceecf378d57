#pragma once
// A pair of gates across the road, one of which the runner can pass: a positive value adds
// that many stickmen to the gun, a negative one takes that many away, and passing either side
// closes both. The generator may switch either side off, so a pair can show a single gate.

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <array>
#include <memory>

namespace sf::game {

class MathGate;

class MathGates : public Component {
public:
    int leftGateValue = 0; // signed number of stickmen the side adds
    int rightGateValue = 0;
    Ref<GameObject> leftGateObject; // the sides' objects, shown or hidden by the generator
    Ref<GameObject> rightGateObject;
    Ref<MathGate> leftGate;
    Ref<MathGate> rightGate;
    // Entry 0 for a value of 0 or more, entry 1 for a negative one.
    std::array<std::shared_ptr<Material>, 2> materials;

    // Hands each side its value and the look of its sign: the right side first, then the left.
    void InitGates();
    // Switches off both sides' colliders: neither can be passed any more.
    void DeactivateGates();
    [[nodiscard]] bool isClosed() const noexcept { return closed; }

private:
    [[nodiscard]] std::shared_ptr<Material> MaterialFor(int value) const {
        return materials[value < 0 ? 1 : 0];
    }

    bool closed = false;
};

} // namespace sf::game
