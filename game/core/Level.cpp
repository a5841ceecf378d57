/*
 * Activates one variant at start, index 0 for short and 1 for long, and leaves the other's active
 * state untouched.
 */
#include "game/core/Level.h"

#include "engine/scene/GameObject.h"
#include "game/services/RemoteConfigManager.h"

namespace sf::game {

void Level::Start() {
    if (!isVarianted || variants.size() < 2) return;
    const Ref<GameObject>& chosen = RemoteConfigManager::IsLevelShort() ? variants[0] : variants[1];
    if (chosen) chosen->SetActive(true);
}

} // namespace sf::game
