#include "game/objects/BreakableObstacle.h"

#include "engine/prefs/Prefs.h"
#include "game/services/RemoteConfigManager.h"

namespace sf::game {

void BreakableObstacle::Awake() {
    if (isLevelEndObstacle)
        endDamageMultiplier =
            1.0f + RemoteConfigManager::DamageBonusPerLevel() * static_cast<float>(Prefs::GetInt("EndDamageIncrementalLevel", 0));
    if (RemoteConfigManager::BreakableObstaclesKillInstantly()) damage = 1000;
}

} // namespace sf::game
