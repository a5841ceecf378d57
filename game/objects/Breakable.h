#pragma once
// Objects with hit points that shots wear down and that pay out rewards when they break.

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/render/TextLabel3D.h"
#include "game/objects/Interractable.h"

namespace sf::game {

class Breakable : public Interractable {
public:
    int damage = 0;                      // stickmen lost when the character runs into it
    Ref<TextLabel3D> healthText;         // shows the remaining hit points
    int health = 0;                      // remaining hit points; breaks at 0 or less
    std::vector<Ref<Transform>> breakeRewards; // reward objects (money or stickmen)
    Ref<Transform> breakableObstacleModel;     // the visible model
    bool isLevelEndObstacle = false;     // stands in the level-end course
    float endDamageMultiplier = 1.0f;    // factor on incoming damage in the level-end course
    bool isBurning = false;
    bool isElectrified = false;

    static constexpr int kLayer = 9; // the layer the gun's aim ray looks for

    // Hit points down by `amount`; at 0 the object bursts and is destroyed.
    void TakeDamage(int amount);
    // Writes the hit points into the health label.
    void ShowHealth();
    void Start() override { ShowHealth(); }
};

} // namespace sf::game
