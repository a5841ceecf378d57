#pragma once
// A climbing multiplier ladder: the player rises past its rungs, lowest first; each rung passed
// lights up in its colour and raises the money factor by a tenth; at the top the level succeeds.
// No level places it; a scene may start the climb.

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf::game {

class VerticalAscendMultiplier : public Component {
public:
    static constexpr float kSuccessPanelDelay = 0.3f;

    std::vector<Color> multiplierColors;      // rung i takes colour i modulo the count
    std::vector<Ref<Transform>> multipliers; // the rungs, lowest first, each with a mesh renderer
    float ascendTime = 2.0f;                 // seconds of the climb
    int currentMultiplierIndex = 0;          // the next rung to pass
    float ascendHeight = 5.0f;               // units the player rises
    Ref<Transform> playerTransform;

    // Starts the climb of the player.
    void ActivateMultiplier();
    // Triggers every rung the player has risen above, never past the last.
    void CheckMultipliers();
    void TriggerMultiplier(int index);
};

} // namespace sf::game
