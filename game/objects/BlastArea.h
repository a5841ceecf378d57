#pragma once
// What an explosion does to what stands around it: every breakable whose collider overlaps an
// unrotated box takes the damage, with a heavy haptic and a hit mark above it. Grenades, rockets
// and barrels share it; a barrel caught in a blast may blow up in turn, so blasts nest.

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace sf::game {

class BlastArea {
public:
    static constexpr int kHitMarkEffect = 5;

    enum class Targets { Breakables, ObstaclesOnly };

    // Returns how many breakables it hit.
    static int Hit(const Vec3& center, const Vec3& halfSize, LayerMask mask, int damage,
                   Targets targets = Targets::Breakables);
};

} // namespace sf::game
