#pragma once
// A pair of gates that add or remove stickmen; each side may be absent.

#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Ref.h"
#include "game/objects/Interractable.h"

namespace sf::game {

class MathGates : public Component {
public:
    int leftGateValue = 0;  // signed; negative shows the gate in its negative look
    int rightGateValue = 0;
    Ref<GameObject> leftGateObject;
    Ref<GameObject> rightGateObject;
    Ref<TextLabel3D> leftGateText;
    Ref<TextLabel3D> rightGateText;
    Ref<MeshRenderer> leftGatePanel;
    Ref<MeshRenderer> rightGatePanel;

    // Each side shows its signed value, blue when it adds and red when it takes away.
    void ShowValues();
    void Start() override { ShowValues(); }
};

} // namespace sf::game
