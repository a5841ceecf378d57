/*
 * Looks up service settings by key in one process-wide table filled from a flat JSON file, with
 * the environment asked first at each lookup.
 */
#include "game/services/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/json/JsonFlatObject.h"

namespace sf::game {

ServiceSettings& ServiceSettings::Get() {
    static ServiceSettings settings;
    return settings;
}

void ServiceSettings::Load(const std::string& path) {
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return;
    JsonFlatObject file;
    if (const JsonResult read = JsonFlatObject::Load(path, file); !read) {
        Log::Error("service settings not read, they are ignored: " + read.error);
        return;
    }
    // Merges into the table: a key in the file replaces an earlier value, and the other keys stay
    // until Clear.
    for (auto& [key, value] : file.Strings()) values[key] = std::move(value);
}

void ServiceSettings::Set(std::string key, std::string value) { values[std::move(key)] = std::move(value); }
void ServiceSettings::Clear() { values.clear(); }

std::optional<std::string> ServiceSettings::Find(std::string_view key) const {
    std::string variable = "STICKFORGE_";
    for (char c : key) variable += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // An empty variable counts as unset: with STICKFORGE_AB empty, key "ab" still comes from the
    // table, or gives nullopt if absent there.
    if (const char* fromEnvironment = std::getenv(variable.c_str()); fromEnvironment && *fromEnvironment)
        return std::string(fromEnvironment);
    if (auto it = values.find(key); it != values.end()) return it->second;
    return std::nullopt;
}

} // namespace sf::game
