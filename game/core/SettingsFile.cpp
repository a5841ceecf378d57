/*
 * Turns a data folder and a file name into settings, or into nothing so that the caller's defaults
 * stand.
 */
#include "game/core/SettingsFile.h"

#include "engine/core/Log.h"

#include <filesystem>

namespace sf::game {

std::optional<std::string> SettingsFile::Find(const std::string& contentFolder, std::string_view fileName) {
    // An empty folder would otherwise turn into a path from the file system's root, "/scenes/...".
    if (contentFolder.empty()) return std::nullopt;
    std::string path = contentFolder + "/scenes/" + std::string(fileName);
    // With an error code the check does not throw; a path that cannot be queried counts as absent.
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return std::nullopt;
    return path;
}

void SettingsFile::ReportUnread(std::string_view what, const JsonResult& result) {
    Log::Error(std::string(what) + " not read, built-in values used: " + result.error);
}

std::optional<JsonFlatObject> SettingsFile::LoadFlat(const std::string& contentFolder,
                                                     std::string_view fileName, std::string_view what) {
    const std::optional<std::string> path = Find(contentFolder, fileName);
    if (!path) return std::nullopt;
    JsonFlatObject values;
    if (const JsonResult result = JsonFlatObject::Load(*path, values); !result) {
        ReportUnread(what, result);
        // Drops whatever was read before the error, so the caller gets a whole file or nothing.
        return std::nullopt;
    }
    return values;
}

} // namespace sf::game
