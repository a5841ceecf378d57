#pragma once
// Marks the root object of a weapon of the ladder.

#include "engine/scene/Component.h"

namespace sf::game {

class GunObject : public Component {};

} // namespace sf::game
