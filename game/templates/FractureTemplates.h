#pragma once
// Objects that come pre-cut for the shatter effect.

#include "engine/scene/Template.h"

namespace sf::game {

class FractureTemplates {
public:
    static constexpr int kPiecesPerAxis = 2;

    // A block of kPiecesPerAxis³ pieces, each a kinematic body, with a FractureObstacle listing
    // them; it stands on its origin.
    [[nodiscard]] static Template ShatterBlock();
};

} // namespace sf::game
