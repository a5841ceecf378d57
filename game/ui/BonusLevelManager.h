#pragma once
// The bonus-level panel of the start screen: the states of its buttons, stored under
// "BonusLevelData", and the level thresholds that make a locked button unlockable. The
// thresholds are applied anew at every scene start and never stored by themselves.

#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "game/core/BonusLevelSelectorData.h"

#include <vector>

namespace sf::game {

class BonusLevelSelector;

class BonusLevelManager : public MonoSingleton<BonusLevelManager> {
public:
    std::vector<Ref<BonusLevelSelector>> bonusLevelSelectors; // in the panel's order
    BonusLevelSelectorData data;                              // one state per selector

    // First of the managers at every game scene start: collects the buttons, loads and shows.
    void Init();
    void LoadData();
    void SaveLevelButtonStates();

    // Whether button `index` (0-based) may be offered at level file `levelNo`.
    [[nodiscard]] static bool PassesThreshold(int index, int levelNo, bool skipToShotgun);
};

} // namespace sf::game
