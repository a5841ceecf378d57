#pragma once
// One weapon of the ladder as data: its numbers, its body and the stickman slots that draw its
// shape.

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/json/JsonFields.h"
#include "game/core/Palette.h"
#include "game/objects/PoseDef.h"

namespace sf::game {

// A moving part of the body (slide, drum, barrels): a pivot whose seated stickmen ride with it.
struct WeaponPartDef {
    std::string name;
    Vec3 position{0.0f}; // local to the weapon body
    void Fields(JsonFields& f) {
        f.Field("name", name);
        f.Field("position", position);
    }
};

// A piece of the body that is not a stickman: a sight, a trim, a drum.
struct WeaponPropDef {
    std::string part;       // the part it rides on; empty for the body itself
    std::string shape = "Box"; // a primitive's name: Box, RoundedBox, Sphere, Cylinder, Capsule, Cone
    Vec3 position{0.0f};    // local to its part
    Vec3 euler{0.0f};       // degrees
    Vec3 scale{1.0f};
    Color color = Colors::white;
    void Fields(JsonFields& f) {
        f.Field("part", part);
        f.Field("shape", shape);
        f.Field("position", position);
        f.Field("euler", euler);
        f.Field("scale", scale);
        f.Field("color", color);
    }
};

// Where one stickman sits on the weapon and how it bends there.
struct WeaponSlotDef {
    Vec3 position{0.0f}; // local to its part
    Vec3 euler{0.0f};    // local Euler angles, degrees
    PoseDef pose;
    std::string part;    // the part it rides on; empty for the body itself
    void Fields(JsonFields& f) {
        f.Field("position", position);
        f.Field("euler", euler);
        f.Field("pose", pose);
        f.Field("part", part);
    }
};

struct WeaponDef {
    std::string name;
    std::string kind = "Gun";
    int damage = 1;
    float fireInterval = 0.2f; // seconds between shots
    float range = 15.0f;       // units ahead the aim reaches
    float length = 1.0f;       // units from the weapon's origin to the muzzle
    Color slotColor = Palette::Current().team; // what the seated stickmen wear
    std::vector<WeaponPartDef> parts;
    std::vector<WeaponPropDef> props;
    std::vector<WeaponSlotDef> slots; // in slot order
    void Fields(JsonFields& f) {
        f.Field("name", name);
        f.Field("kind", kind);
        f.Field("damage", damage);
        f.Field("fireInterval", fireInterval);
        f.Field("range", range);
        f.Field("length", length);
        f.Field("slotColor", slotColor);
        f.Field("parts", parts);
        f.Field("props", props);
        f.Field("slots", slots);
    }
};

} // namespace sf::game
