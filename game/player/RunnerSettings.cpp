#include "game/player/RunnerSettings.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"

#include <filesystem>

namespace sf::game {

RunnerSettings RunnerSettings::Load(const std::string& contentFolder) {
    RunnerSettings settings;
    const std::string path = contentFolder + "/scenes/runner.json";
    std::error_code missing;
    if (contentFolder.empty() || !std::filesystem::exists(path, missing)) return settings;
    if (const JsonResult result = Json::Load(path, settings); !result)
        Log::Error("runner settings not read, defaults used: " + result.error);
    return settings;
}

} // namespace sf::game
