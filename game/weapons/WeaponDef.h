#pragma once
// One weapon of the ladder as data: its numbers, its body and the stickman slots that draw its
// shape.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/json/JsonFields.h"
#include "game/core/Palette.h"
#include "game/objects/PoseDef.h"
#include "game/weapons/ParticleEffectDef.h"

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

// What a shot looks like in flight and at the muzzle: a bright tracer, a shell, a grenade, a
// rocket, a ball or a bolt, so that every shot can be followed on the pale road.
struct WeaponShotDef {
    std::string shape = "Capsule"; // a primitive's name, as for props
    Vec3 euler{90.0f, 0.0f, 0.0f}; // degrees; a capsule lies along the flight
    Vec3 scale{0.22f, 0.45f, 0.22f};
    Color color = Color::FromBytes(255, 120, 20);
    Color flashColor = Color::FromBytes(255, 210, 60); // the muzzle flash
    float flashSize = 0.5f;                            // units across a flash particle
    void Fields(JsonFields& f) {
        f.Field("shape", shape);
        f.Field("euler", euler);
        f.Field("scale", scale);
        f.Field("color", color);
        f.Field("flashColor", flashColor);
        f.Field("flashSize", flashSize);
    }
};

struct WeaponDef {
    // What `kind` may name: the fifteen weapon kinds and the plain gun.
    static constexpr std::array<std::string_view, 16> kKinds = {
        "Pistol", "Uzi",      "AssaultRifle", "LMG",     "Sniper",       "Shotgun",      "Revolver", "GrenadeLauncher",
        "Minigun", "HaloGun", "LazerGun",     "PaintballGun", "FlameThrower", "RocketLauncher", "Taser", "Gun"};
    [[nodiscard]] static constexpr bool IsKnownKind(std::string_view kind) {
        return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
    }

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
    WeaponShotDef shot;
    std::vector<Color> colors; // a paint gun's palette
    ParticleEffectDef effect;  // a flamethrower's flame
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
        f.Field("shot", shot);
        f.Field("colors", colors);
        f.Field("effect", effect);
    }
};

} // namespace sf::game
