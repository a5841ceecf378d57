#pragma once
// The breakable models the game scene supplies to the level generator: a warning-coloured
// block per reward variant, its hit points written big on its front and its rewards (real
// pickups and road stickmen) sitting on top; the money pickup; the skin case with its lid.

#include "engine/scene/Template.h"
#include "game/core/LevelData.h"

namespace sf::game {

class BreakableTemplates {
public:
    struct Rewards {
        int count = 0;
        bool stickmen = false; // road stickmen rather than money
        bool notes = false;    // green notes rather than gold coins
    };

    // What a block of `type` holds; an unlisted type holds nothing.
    [[nodiscard]] static Rewards RewardsOf(BreakableObstacleType type);

    // A gold coin standing on its edge, facing the runner, worth 1.
    [[nodiscard]] static Template Money();
    // The block of `type`; coins come from `money`, stickmen from `stickman`.
    [[nodiscard]] static Template Obstacle(BreakableObstacleType type, const Template& money,
                                           const Template& stickman);
    [[nodiscard]] static Template SkinCase();
};

} // namespace sf::game
