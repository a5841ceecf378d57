#pragma once
// An object that joins the carried pile of whoever touches it: the first VerticalStack in the
// touching character's hierarchy. A character without one passes through and leaves it be.

#include "game/core/Interractable.h"

namespace sf::game {

class Stackable : public Interractable {
public:
    void Interract(Transform& interractor) override;
};

} // namespace sf::game
