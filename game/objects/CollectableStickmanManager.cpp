/*
 * Builds the level's list of stickmen, prepares them and paints them in the stored team colour.
 */
#include "game/objects/CollectableStickmanManager.h"

#include "engine/prefs/Prefs.h"
#include "game/core/GameDataManager.h"
#include "game/objects/CollectableStickman.h"

namespace sf::game {

void CollectableStickmanManager::Init() {
    const GameDataManager* data = GameDataManager::Instance();
    const int index = Prefs::GetInt("StickmenColorIndex", 0);
    // A palette of 4 accepts indexes 0 to 3; with -1 or 4 the stickmen keep their own colour.
    const bool hasColor = data && index >= 0 && index < static_cast<int>(data->stickmanColors.size());
    if (hasColor) stickmanColor = data->stickmanColors[static_cast<size_t>(index)];
    stickmen.clear();
    for (CollectableStickman* stickman : CollectableStickman::FindAll()) stickmen.push_back(*stickman);
    for (const Ref<CollectableStickman>& stickman : stickmen) stickman->Init();
    // Follows the Init loop because ApplyColor needs the model each stickman finds there.
    if (hasColor) ChangeStickmenColor(stickmanColor);
}

void CollectableStickmanManager::ChangeStickmenColor(const Color& color) {
    for (const Ref<CollectableStickman>& stickman : stickmen)
        if (CollectableStickman* s = stickman.Get()) s->ApplyColor(color);
}

} // namespace sf::game
