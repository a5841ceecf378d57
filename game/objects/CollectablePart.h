#pragma once
// A part of the forward stack. Lying on the road as a "Collectable Part", the character's touch
// adds it to the scene's ForwardStack; in the line (tagged "Part"), running into an Obstacle
// knocks it and every part after it off the line.

#include "game/core/Interractable.h"

namespace sf::game {

class CollectablePart : public Interractable {
public:
    void Interract(Transform& interractor) override;
    void OnTriggerEnter(Collider& other) override;
};

} // namespace sf::game
