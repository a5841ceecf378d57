#include "game/weapons/GunManager.h"

#include "game/weapons/Gun.h"

namespace sf::game {

Gun* GunManager::CurrentGun() {
    const GunManager* manager = Instance();
    return manager ? manager->currentGun.Get() : nullptr;
}

} // namespace sf::game
