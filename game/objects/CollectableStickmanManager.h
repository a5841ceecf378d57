#pragma once
// Holds the level's waiting stickmen; the generator attaches it to their group object.

#include "engine/scene/MonoSingleton.h"

namespace sf::game {

class CollectableStickmanManager : public MonoSingleton<CollectableStickmanManager> {};

} // namespace sf::game
