#pragma once
// Holds the level's waiting stickmen; the generator attaches it to their group object. It lists
// them and gives them the team colour.

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"

namespace sf::game {

class CollectableStickman;

class CollectableStickmanManager : public MonoSingleton<CollectableStickmanManager> {
public:
    std::vector<Ref<CollectableStickman>> stickmen;
    Color stickmanColor = Colors::white;

    // Lists every active stickman of the scene, prepares and colours them. Colour from the
    // palette entry "StickmenColorIndex"; without a palette entry they keep their own.
    void Init();
    void ChangeStickmenColor(const Color& color);
};

} // namespace sf::game
