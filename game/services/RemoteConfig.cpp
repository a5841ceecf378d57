#include "game/services/RemoteConfig.h"

#include <cmath>
#include <limits>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/json/JsonFlatObject.h"

namespace sf::game {

struct RemoteConfig::Values {
    JsonFlatObject object;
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
    values->object.Clear();
}

void RemoteConfig::Refresh() {
    if (checkedFrame == Time::frameCount()) return;
    checkedFrame = Time::frameCount();
    struct stat info {};
    if (filePath.empty() || stat(filePath.c_str(), &info) != 0) {
        fileStamp = 0;
        values->object.Clear();
        return;
    }
    const std::int64_t stamp = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec +
                               static_cast<std::int64_t>(info.st_size);
    if (stamp == fileStamp) return;
    fileStamp = stamp;
    if (const JsonResult read = JsonFlatObject::Load(filePath, values->object); !read)
        Log::Error("remote configuration not read, every value takes its default: " + read.error);
}

int RemoteConfig::GetInt(std::string_view key, int defaultValue) {
    Refresh();
    const std::optional<double> number = values->object.Number(key);
    if (!number) return defaultValue;
    const bool whole = std::floor(*number) == *number;
    const bool fits = *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max();
    return whole && fits ? static_cast<int>(*number) : defaultValue;
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) {
    Refresh();
    const std::optional<double> number = values->object.Number(key);
    return number ? static_cast<float>(*number) : defaultValue;
}

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) {
    Refresh();
    return values->object.Boolean(key).value_or(defaultValue);
}

} // namespace sf::game
