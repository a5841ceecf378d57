#pragma once
// A weapon's filled look built straight from its data: the body, its named moving parts, the
// props and a posed stickman in every slot. For pictures of a weapon (the gallery, the
// progression strip's icons); the playing gun builds itself and seats real stickmen.

#include "engine/render/Primitives.h"

#include <string_view>

namespace sf {
class GameObject;
} // namespace sf

namespace sf::game {

struct WeaponDef;

class WeaponModel {
public:
    // The model under `parent`, the muzzle towards +z; returns its root. The stickmen stand still
    // in their poses (no animator runs).
    static GameObject& Build(GameObject& parent, const WeaponDef& def);
    // The primitive a prop's shape names; false for a name that is none.
    [[nodiscard]] static bool PropShape(std::string_view name, PrimitiveType& out);
};

} // namespace sf::game
