#include "game/services/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace sf::game {

ServiceSettings& ServiceSettings::Get() {
    static ServiceSettings settings;
    return settings;
}

void ServiceSettings::Load(const std::string& path) {
    std::ifstream file(path);
    if (!file) return;
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("service settings " + path + " are not a JSON object of strings; they are ignored");
        return;
    }
    for (const auto& [key, value] : parsed.items())
        if (value.is_string()) values[key] = value.get<std::string>();
}

void ServiceSettings::Set(std::string key, std::string value) { values[std::move(key)] = std::move(value); }
void ServiceSettings::Clear() { values.clear(); }

std::optional<std::string> ServiceSettings::Find(std::string_view key) const {
    std::string variable = "STICKFORGE_";
    for (char c : key) variable += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const char* fromEnvironment = std::getenv(variable.c_str()); fromEnvironment && *fromEnvironment)
        return std::string(fromEnvironment);
    if (auto it = values.find(key); it != values.end()) return it->second;
    return std::nullopt;
}

} // namespace sf::game
