/*
 * Serves typed values from a JSON file, with the caller's default for a missing number or flag.
 * Each getter first calls Refresh, which checks the file at most once per frame and reads it again
 * only when its stamp has changed, so edits take effect during a run. The overloads with a range
 * also clamp, and warn once per key until the file is read again.
 */
#include "game/services/RemoteConfig.h"

#include <cmath>
#include <algorithm>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/json/JsonFlatObject.h"

namespace sf::game {

struct RemoteConfig::Values {
    JsonFlatObject object;
    std::set<std::string, std::less<>> clampedKeys; // reported since the file was last read
};

RemoteConfig::RemoteConfig() : values(std::make_unique<Values>()) {}
RemoteConfig::~RemoteConfig() = default;

RemoteConfig& RemoteConfig::GetInstance() {
    static RemoteConfig instance;
    return instance;
}

void RemoteConfig::SetPath(std::string path) {
    filePath = std::move(path);
    // No frame counts as checked now, so the next getter looks at the new path even within the
    // same frame.
    checkedFrame = -1;
    fileStamp = 0;
    values->object.Clear();
    values->clampedKeys.clear();
}

void RemoteConfig::Refresh() {
    if (checkedFrame == Time::frameCount()) return;
    checkedFrame = Time::frameCount();
    struct stat info {};
    if (filePath.empty() || stat(filePath.c_str(), &info) != 0) {
        // Clearing the stamp makes a file that comes back be read again, even if it is unchanged.
        fileStamp = 0;
        values->object.Clear();
        return;
    }
    // Modification time in nanoseconds plus size: 120 bytes written at 2 s and 5 ns give
    // 2000000125.
    const std::int64_t stamp = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec +
                               static_cast<std::int64_t>(info.st_size);
    if (stamp == fileStamp) return;
    // Stored before the load, so an unreadable file is reported once per change and not in every
    // frame.
    fileStamp = stamp;
    values->clampedKeys.clear();
    if (const JsonResult read = JsonFlatObject::Load(filePath, values->object); !read)
        Log::Error("remote configuration not read, every value takes its default: " + read.error);
}

int RemoteConfig::GetInt(std::string_view key, int defaultValue) {
    Refresh();
    const std::optional<double> number = values->object.Number(key);
    if (!number) return defaultValue;
    const bool whole = std::floor(*number) == *number;
    // The range is checked before the cast, because converting a double that int cannot hold is
    // undefined. 3.0 gives 3, while 3.5 and 3e9 give the default.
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

namespace sf::game {

int RemoteConfig::GetInt(std::string_view key, int defaultValue, int min, int max) {
    Refresh();
    const std::optional<double> number = values->object.Number(key);
    // A fraction gives the default and is not rounded. With a range of 1 to 10, 2.5 returns the
    // default, 12 returns 10 and -4 returns 1.
    if (!number || std::floor(*number) != *number) return defaultValue;
    if (*number >= min && *number <= max) return static_cast<int>(*number);
    ReportClamped(key, *number, min, max);
    return *number < min ? min : max;
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue, float min, float max) {
    Refresh();
    const std::optional<double> number = values->object.Number(key);
    // The default is returned as passed, without being clamped to the range.
    if (!number) return defaultValue;
    if (*number >= min && *number <= max) return static_cast<float>(*number);
    ReportClamped(key, *number, min, max);
    return *number < min ? min : max;
}

void RemoteConfig::ReportClamped(std::string_view key, double value, double min, double max) {
    // emplace tells whether the key is new to the set, so a getter called every frame does not
    // repeat the warning.
    if (!values->clampedKeys.emplace(key).second) return;
    const auto text = [](double v) {
        std::ostringstream out;
        out << v;
        return out.str();
    };
    Log::Warning(filePath + ": \"" + std::string(key) + "\" is " + text(value) + ", outside " + text(min) + " to " +
                 text(max) + "; using " + text(value < min ? min : max));
}

} // namespace sf::game
