#pragma once
// The weapons of the ladder in order, read from content/weapons.json.

#include <string>
#include <vector>

#include "engine/json/JsonFields.h"
#include "game/weapons/WeaponDef.h"

namespace sf::game {

struct WeaponTable {
    std::vector<WeaponDef> weapons; // the ladder, by gun index
    std::vector<WeaponDef> skins;   // the skinned twin of each weapon, same indices
    void Fields(JsonFields& f) {
        f.Field("weapons", weapons);
        f.Field("skins", skins);
    }

    // The shipped table; no folder gives the built-in first weapon quietly, an unreadable file, or one whose weapons lack a positive range or any
    // slot, logs once and gives the built-in first weapon, so the runner always has a gun.
    [[nodiscard]] static WeaponTable Load(const std::string& contentFolder);
    [[nodiscard]] static WeaponDef BuiltInPistol();
};

} // namespace sf::game
