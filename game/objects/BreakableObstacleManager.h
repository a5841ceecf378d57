#pragma once
// Groups the level's breakables; the generator attaches it to their group object, and the
// game manager's initialisation has it initialise every one of them.

#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "game/objects/Breakable.h"

#include <vector>

namespace sf::game {

class BreakableObstacleManager : public MonoSingleton<BreakableObstacleManager> {
public:
    std::vector<Ref<Breakable>> obstacles; // filled by Init

    // Lists every active breakable under this object, in hierarchy order, and initialises each.
    void Init();
};

} // namespace sf::game
