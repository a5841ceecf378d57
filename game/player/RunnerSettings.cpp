/*
 * Loads the runner's values from the content folder through the shared SettingsFile loader.
 */
#include "game/player/RunnerSettings.h"

#include "game/core/SettingsFile.h"

namespace sf::game {

RunnerSettings RunnerSettings::Load(const std::string& contentFolder) {
    return SettingsFile::Load<RunnerSettings>(contentFolder, "runner.json", "runner settings");
}

} // namespace sf::game
