#pragma once
// The weapon kind a weapon's data names, added to its object with the named parts of its body
// it kicks, turns or spins: "_topPart", "_middlePart", "_magazinePart" and the spinner on
// "constantRotator". An unknown kind is logged and fires as the plain gun.

namespace sf {
class GameObject;
class Transform;
} // namespace sf

namespace sf::game {

class Gun;
struct WeaponDef;

class WeaponKindTemplate {
public:
    // `body` is the weapon's moving body, already holding its parts.
    static Gun& Add(GameObject& root, Transform& body, const WeaponDef& def);
};

} // namespace sf::game
