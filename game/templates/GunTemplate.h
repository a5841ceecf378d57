#pragma once
// Builds a weapon of the ladder from its data: the weapon object the ladder instantiates.
//   <name>           Gun, GunObject
//     Gun Parts      the moving body (_gunPartsParent): part pivots, props, the muzzle
//       <part>       a pivot by name; its slots and props ride with it
//         Slot k     StickmanDummy: an invisible stickman in the slot's pose and material
//       Firing Point at `length` ahead
//     Laser          the aim laser: its beam and the little figure holding it
// Slots are numbered in the order of the data; the weapon finds them in hierarchy order, so
// slot k of the data is slot k of the weapon when its slots ride on parts listed in order.

#include "engine/scene/Template.h"

namespace sf::game {

struct WeaponDef;
struct WeaponShotDef;

class GunTemplate {
public:
    [[nodiscard]] static Template Build(const WeaponDef& def);
    // The pooled shot a weapon fires, in the weapon's own look.
    [[nodiscard]] static Template Bullet(const WeaponShotDef& shot);
};

} // namespace sf::game
