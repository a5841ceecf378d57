#pragma once
// Swings its object back and forth along an offset from where it starts, for the whole scene.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace sf::game {

class PeriodicMover : public Component {
public:
    Vec3 axis{2.0f, 0.0f, 0.0f}; // the far end, from the start position
    float periodSpeed = 1.0f;    // half-swings per second, > 0
    Vec3 ofset{0.0f};            // the start local position, taken at start

    void Start() override;
};

} // namespace sf::game
