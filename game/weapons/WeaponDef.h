#pragma once
// One weapon of the ladder as data: its numbers and the stickman slots that draw its shape.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/JsonFields.h"
#include "game/templates/PoseDef.h"

namespace sf::game {

// Where one stickman sits on the weapon and how it bends there.
struct WeaponSlotDef {
    Vec3 position{0.0f}; // local to the weapon body
    Vec3 euler{0.0f};    // local Euler angles, degrees
    PoseDef pose;
    void Fields(JsonFields& f) {
        f.Field("position", position);
        f.Field("euler", euler);
        f.Field("pose", pose);
    }
};

struct WeaponDef {
    std::string name;
    std::string kind = "Gun";
    int damage = 1;
    float fireInterval = 0.2f; // seconds between shots
    float range = 15.0f;       // units ahead the aim reaches
    float length = 1.0f;       // units from the weapon's origin to the muzzle
    std::vector<WeaponSlotDef> slots;
    void Fields(JsonFields& f) {
        f.Field("name", name);
        f.Field("kind", kind);
        f.Field("damage", damage);
        f.Field("fireInterval", fireInterval);
        f.Field("range", range);
        f.Field("length", length);
        f.Field("slots", slots);
    }
};

} // namespace sf::game
