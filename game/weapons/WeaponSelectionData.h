#pragma once
// The stored weapon-selection record ("WeaponSelectionData"), shared by the ladder, the shop
// and the pop-ups: per weapon template, whether its skinned version is the one equipped and
// whether its skin is unlocked (1 or 0).

#include <vector>

#include "engine/json/JsonFields.h"

namespace sf::game {

struct WeaponSelectionData {
    std::vector<int> weaponFlags;         // 1: the skinned version is equipped
    std::vector<int> isSkinUnlockedFlags; // 1: the skin is unlocked
    void Fields(JsonFields& f) {
        f.Field("weaponFlags", weaponFlags);
        f.Field("isSkinUnlockedFlags", isSkinUnlockedFlags);
    }
};

} // namespace sf::game
