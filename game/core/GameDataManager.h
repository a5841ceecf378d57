#pragma once
// Two small pieces of per-scene data.

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/MonoSingleton.h"

namespace sf::game {

class GameDataManager : public MonoSingleton<GameDataManager> {
public:
    std::vector<Color> stickmanColors;          // the palette; entry "StickmenColorIndex" is used
    bool isMoneyMultiplierBonusEnabled = false; // set by the money-bonus offer; this level only
};

} // namespace sf::game
