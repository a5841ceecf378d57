/*
 * Reads the environment themes from the content folder, giving an empty list when the folder name
 * is empty or the read fails.
 */
#include "game/templates/EnvironmentTheme.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace sf::game {

EnvironmentThemes EnvironmentThemes::Load(const std::string& contentFolder) {
    EnvironmentThemes loaded;
    if (contentFolder.empty()) return loaded;
    if (const JsonResult result = Json::Load(contentFolder + "/scenes/environments.json", loaded); !result) {
        Log::Error("environment themes not read, levels keep the plain look: " + result.error);
        // Drops any themes filled in before the failure.
        loaded.themes.clear();
    }
    return loaded;
}

} // namespace sf::game
