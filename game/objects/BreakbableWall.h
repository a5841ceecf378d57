#pragma once
// A block of the level-end wall: the stickmen thrown at it wear its hit points down, one each;
// at zero it collapses (scale zero, no collider) but stays in the scene.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf {
class TextLabel3D;
} // namespace sf

namespace sf::game {

class BreakbableWall : public Component {
public:
    int health = 1;
    Ref<TextLabel3D> healthText;

    // Shows the hit points.
    void Init();
    // Loses `damage` hit points with a punch; collapses at zero or below.
    void TakeDamage(int damage);
};

} // namespace sf::game
