#pragma once
// Small weapons for the tests: `slots` slots in a row along the body, each in its own pose.

#include <string>

#include "game/weapons/WeaponDef.h"

namespace sf::game::test {

inline WeaponDef TestWeapon(const std::string& name, int slots, Color slotColor = Color::FromBytes(40, 120, 255)) {
    WeaponDef def;
    def.name = name;
    def.damage = 2;
    def.fireInterval = 0.2f;
    def.range = 15.0f;
    def.length = 2.0f;
    def.slotColor = slotColor;
    for (int i = 0; i < slots; ++i) {
        WeaponSlotDef slot;
        slot.position = {0.0f, 0.0f, 0.5f * static_cast<float>(i)};
        slot.euler = {90.0f, 0.0f, 0.0f};
        slot.pose = {"Pose " + std::to_string(i), {{"UpperArm.L", {0.0f, 0.0f, 10.0f * static_cast<float>(i + 1)}}}};
        def.slots.push_back(slot);
    }
    return def;
}

} // namespace sf::game::test
