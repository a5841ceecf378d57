#pragma once
// Groups the level's breakable obstacles; the generator attaches it to their group object.

#include <vector>

#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "game/objects/Breakable.h"

namespace sf::game {

class BreakableObstacleManager : public MonoSingleton<BreakableObstacleManager> {
public:
    std::vector<Ref<Breakable>> obstacles; // filled by Init
};

} // namespace sf::game
