#pragma once
// The publisher's remote configuration: typed reads of a flat JSON object kept in a file
// (`remote_config.json`). The file is looked at again at most once a frame and re-read when it
// changed; no file means every read gives its default. A malformed file is reported once per
// change and then every read gives its default.
//
// Typed reads: GetInt takes whole numbers (3 or 3.0), GetFloat any number, GetBool true/false;
// a value of another type gives the default. A read with a range clamps a value outside it into
// it, and says so once per key and file change with one line naming the file, key and value.
// The file is read only if it is a regular file of at most 1 MiB.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sf::game {

class RemoteConfig {
public:
    [[nodiscard]] static RemoteConfig& GetInstance();

    // An empty path turns the file off (defaults only).
    void SetPath(std::string path);
    [[nodiscard]] const std::string& path() const noexcept { return filePath; }

    [[nodiscard]] int GetInt(std::string_view key, int defaultValue);
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue);
    [[nodiscard]] bool GetBool(std::string_view key, bool defaultValue);
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue, int min, int max);
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue, float min, float max);

    ~RemoteConfig();

private:
    RemoteConfig();
    struct Values;
    void Refresh();
    void ReportClamped(std::string_view key, double value, double min, double max);

    std::string filePath;
    std::unique_ptr<Values> values;
    std::int64_t checkedFrame = -1;
    std::int64_t fileStamp = 0; // modification time and size of the file last read; 0 when none
};

} // namespace sf::game
