/*
 * Collects the breakables below its object and initialises them.
 */
#include "game/objects/BreakableObstacleManager.h"

#include "engine/scene/GameObject.h"

namespace sf::game {

void BreakableObstacleManager::Init() {
    obstacles.clear();
    for (Breakable* breakable : gameObject().GetComponentsInChildren<Breakable>())
        obstacles.push_back(*breakable);
    // Starts once the list is complete; clearing it first keeps a repeated call from listing a
    // breakable twice.
    for (const Ref<Breakable>& breakable : obstacles)
        if (Breakable* b = breakable.Get()) b->Init();
}

} // namespace sf::game
