#pragma once
// The states of the bonus-level buttons, stored as one JSON string under "BonusLevelData".

#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace sf::game {

// The highest bonus level file number; a stored index above it is held to it.
constexpr int kMostBonusLevels = 99;

enum class BonusLevelButtonState : int { Locked = 0, Unlockable = 1, Unlocked = 2, Played = 3 };

struct BonusLevelSelectorData {
    std::vector<BonusLevelButtonState> states; // one per bonus-level button
    void Fields(JsonFields& f) { f.Field("states", states); }
};

} // namespace sf::game
