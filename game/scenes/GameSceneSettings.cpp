/*
 * Reads the scene's values from game.json through the shared settings loader, under the label
 * "scene settings".
 */
#include "game/scenes/GameSceneSettings.h"

#include "game/core/SettingsFile.h"

namespace sf::game {

GameSceneSettings GameSceneSettings::Load(const std::string& contentFolder) {
    return SettingsFile::Load<GameSceneSettings>(contentFolder, "game.json", "scene settings");
}

} // namespace sf::game
