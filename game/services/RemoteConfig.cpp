#include "game/services/RemoteConfig.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sf::game {

struct RemoteConfig::Values {
    nlohmann::json object = nlohmann::json::object();
};

RemoteConfig::RemoteConfig() : values(std::make_unique<Values>()) {}
RemoteConfig::~RemoteConfig() = default;

RemoteConfig& RemoteConfig::GetInstance() {
    static RemoteConfig instance;
    return instance;
}

void RemoteConfig::SetPath(std::string path) {
    filePath = std::move(path);
    checkedFrame = -1;
    fileStamp = 0;
    values->object = nlohmann::json::object();
}

void RemoteConfig::Refresh() {
    if (checkedFrame == Time::frameCount()) return;
    checkedFrame = Time::frameCount();
    struct stat info {};
    if (filePath.empty() || stat(filePath.c_str(), &info) != 0) {
        fileStamp = 0;
        values->object = nlohmann::json::object();
        return;
    }
    const std::int64_t stamp = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec +
                               static_cast<std::int64_t>(info.st_size);
    if (stamp == fileStamp) return;
    fileStamp = stamp;
    std::ifstream file(filePath);
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("remote configuration " + filePath + " is not a JSON object; every value takes its default");
        values->object = nlohmann::json::object();
        return;
    }
    values->object = std::move(parsed);
}

int RemoteConfig::GetInt(std::string_view key, int defaultValue) {
    Refresh();
    auto it = values->object.find(key);
    if (it == values->object.end() || !it->is_number()) return defaultValue;
    const double number = it->get<double>();
    const bool whole = std::floor(number) == number;
    const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    return whole && fits ? static_cast<int>(number) : defaultValue;
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) {
    Refresh();
    auto it = values->object.find(key);
    return it != values->object.end() && it->is_number() ? it->get<float>() : defaultValue;
}

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) {
    Refresh();
    auto it = values->object.find(key);
    return it != values->object.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

} // namespace sf::game
