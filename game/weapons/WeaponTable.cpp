#include "game/weapons/WeaponTable.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace sf::game {
namespace {

WeaponSlotDef Slot(Vec3 position, Vec3 euler, PoseDef pose) { return {position, euler, std::move(pose), {}}; }

bool Usable(const WeaponDef& weapon) { return weapon.range > 0.0f && !weapon.slots.empty(); }

} // namespace

WeaponDef WeaponTable::BuiltInPistol() {
    const PoseDef lying{"Lying", {{"UpperArm.L", {0, 0, 170}}, {"UpperArm.R", {0, 0, -170}}}};
    WeaponDef pistol;
    pistol.name = "Pistol";
    pistol.slots = {Slot({0, 0, 0}, {90, 0, 0}, lying), Slot({0, -0.6f, -0.3f}, {0, 0, 0}, lying)};
    return pistol;
}

WeaponTable WeaponTable::Load(const std::string& contentFolder) {
    WeaponTable table;
    if (contentFolder.empty()) return {{BuiltInPistol()}, {}}; // no shipped content: tests, tools
    const std::string path = contentFolder + "/weapons.json";
    if (const JsonResult result = Json::Load(path, table); !result) {
        Log::Error("weapons not read, the built-in pistol is used: " + result.error);
        return {{BuiltInPistol()}, {}};
    }
    if (table.weapons.empty() || !std::all_of(table.weapons.begin(), table.weapons.end(), Usable)) {
        Log::Error(path + ": every weapon needs a positive range and a slot; the built-in pistol is used");
        return {{BuiltInPistol()}, {}};
    }
    return table;
}

} // namespace sf::game
