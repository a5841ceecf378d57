#pragma once
// The level generator's hazard templates: the explosive barrel, the escaping giant, the jump
// ramp, the rotating obstacle and the turning platform.
//   Explosive Barrel   ExplosiveBarrel on the breakables' layer; model, health text, two coins
//   Escaping Giant     EscapingGiant; Model (scaled to the giant's size) > Body (turns to flee)
//   Jump Ramp          JumpRamp, collider off; Ramp pivot folded flat until the ramp opens
//   Rotating Obstacle  RotatingObstacle > Arm (Rotator, off) > two pipe obstacles
//   Turn Platform      TurnPlatform > Platform (Rotator, off) > pipe obstacles and coins

#include "engine/scene/Template.h"

namespace sf::game {

class LevelGenerator;

class HazardTemplates {
public:
    // `g`'s stickman and money templates must already be set: the giant and the platform use them.
    static void Supply(LevelGenerator& g);
};

} // namespace sf::game
