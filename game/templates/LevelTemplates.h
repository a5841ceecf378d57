#pragma once
// The templates the game scene supplies to the level generator: every object of a level file,
// built from coloured primitives so a generated level can be seen and read at a glance.

#include "engine/scene/Template.h"

namespace sf::game {

class LevelGenerator;

class LevelTemplates {
public:
    static constexpr float kRoadPartLength = 30.0f; // scene units along z
    static constexpr float kRoadWidth = 6.0f;

    // Fills every template field of the generator.
    static void Supply(LevelGenerator& generator);
    // The stickman waiting on the road; the weapon ladder spawns the same one.
    [[nodiscard]] static Template CollectableStickman();
};

} // namespace sf::game
