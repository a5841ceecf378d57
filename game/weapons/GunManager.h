#pragma once
// The weapon ladder of one level: which weapon is current, so that everything on the road that
// adds or knocks off stickmen reaches the weapon that holds them.

#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"

namespace sf::game {

class Gun;

class GunManager : public MonoSingleton<GunManager> {
public:
    Ref<Gun> currentGun; // holds the stickmen and fires

    // The current weapon of the scene's ladder; null without a ladder.
    [[nodiscard]] static Gun* CurrentGun();
};

} // namespace sf::game
