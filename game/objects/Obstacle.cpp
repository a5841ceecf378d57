#include "game/objects/Obstacle.h"

#include "engine/scene/GameObject.h"
#include "game/services/RemoteConfigManager.h"

namespace sf::game {

void Obstacle::Awake() {
    if (!RemoteConfigManager::ObstaclesKillInstantly()) return;
    if (disableOnRemoteConfig) gameObject().SetActive(false);
    else damage = 200;
}

} // namespace sf::game
