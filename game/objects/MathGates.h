#pragma once
// A pair of gates that add or remove stickmen; each side may be absent.

#include "engine/scene/Ref.h"
#include "game/objects/Interractable.h"

namespace sf::game {

class MathGates : public Component {
public:
    int leftGateValue = 0;  // signed; negative shows the gate in its negative look
    int rightGateValue = 0;
    Ref<GameObject> leftGateObject;
    Ref<GameObject> rightGateObject;
};

} // namespace sf::game
