#include "game/scenes/GameSceneSettings.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace sf::game {

GameSceneSettings GameSceneSettings::Load(const std::string& contentFolder) {
    GameSceneSettings settings;
    const std::string path = contentFolder + "/scenes/game.json";
    std::error_code missing;
    if (contentFolder.empty() || !std::filesystem::exists(path, missing)) return settings;
    if (const JsonResult result = Json::Load(path, settings); !result)
        Log::Error("scene settings not read, defaults used: " + result.error);
    return settings;
}

} // namespace sf::game
