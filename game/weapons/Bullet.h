#pragma once
// Marks the bullet object of a weapon's template: the shot's visual, recycled by its weapon's
// pool. The damage lands at the shot, so the bullet itself does nothing.

#include "engine/scene/Component.h"

namespace sf::game {

class Bullet : public Component {};

} // namespace sf::game
