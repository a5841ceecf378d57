#pragma once
// The weapons of the ladder in order, read from content/weapons.json.
//
// The file is written for a designer: poses are named once at the top and slots come in rows,
//   "poses": {"Barrel": {"bones": [{"bone": "UpperArm.L", "euler": {"z": 170}}]}},
//   "weapons": [{"name": "Pistol", ..., "rows": [{"from": {...}, "to": {...}, "count": 3,
//                "euler": {"x": 90}, "pose": "Barrel", "part": "Slide"}]}],
//   "skins": [{"name": "Golden Pistol", "slotColor": {...}, "trim": {...}, "props": [...]}]
// A row spreads `count` slots evenly from `from` to `to`; with a `radius` it rings them around
// the z axis through `from` instead, each turned by its angle. Rows follow a weapon's own flat
// `slots`. The expanded slots come in the order the weapon fills them: those riding on each part,
// in the order of `parts`, then those on the body, each group as written. A skin is its weapon (same index)
// in another look: the weapon's numbers, parts and slots, its own slot colour, its props recoloured by `trim`
// (alpha 0 keeps them) and its own extra props; a skin with rows or slots of its own must match the weapon's
// slot count.
//
// Limits: a table outside any of them is not used, with one line naming the file, the field and the
// value. At most 64 weapons, 64 skins, 64 parts and 64 bones per pose, 500 props, slots and rows
// per list, 500 slots per weapon; damage 0..100,000, fireInterval 0.01..60 s, range 0..1000 (and
// above 0), length and radius 0..100; positions, row ends and scales within ±100; Euler angles
// within ±360; a kind one of WeaponDef::kKinds; colour channels 0..1; a shot's flash size 0..10, a
// paint gun's palette at most 64 colours; a flame's times 0..60 s, counts and rates 0..1000, speeds
// and gravity within ±1000, sizes, drag and radius 0..100, cone angle 0..180, offset within ±100.
// Every float must be finite.

#include "game/weapons/WeaponDef.h"

#include <string>
#include <string_view>
#include <vector>

namespace sf::game {

struct WeaponTable {
    // The ladder, by gun index; each weapon at least two slots more than the one below.
    std::vector<WeaponDef> weapons;
    // The skinned twin of each weapon, same indices and slot layout (may be fewer).
    std::vector<WeaponDef> skins;

    // The shipped table, read again only when its file has changed (every level start asks for
    // it); no folder gives the built-in first weapon quietly. An unreadable or faulty file logs
    // each problem once and gives the built-in first weapon, so the runner always has a gun.
    [[nodiscard]] static const WeaponTable& Load(const std::string& contentFolder);
    // The file at `path` expanded into `out`; the problems found, each naming its weapon, or
    // none. `out` is left as it was when there is any.
    [[nodiscard]] static std::vector<std::string> Read(const std::string& path, WeaponTable& out);
    // The same for a file's text; `source` names it in the problems.
    [[nodiscard]] static std::vector<std::string> Parse(std::string_view text, std::string_view source,
                                                        WeaponTable& out);
    [[nodiscard]] static WeaponDef BuiltInPistol();

    // The weapon or skin of that name (names are unique in a shipped table); null when none.
    [[nodiscard]] const WeaponDef* Find(std::string_view name) const;
};

} // namespace sf::game
