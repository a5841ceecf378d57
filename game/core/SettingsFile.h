#pragma once
// Reads the settings files of the shipped data folder's scenes/ folder. Without a data folder or
// without the file the built-in values stand, silently (tests and tools run without data); a
// file that cannot be read keeps them too, with one logged line naming what was not read.

#include "engine/json/Json.h"
#include "engine/json/JsonFlatObject.h"

#include <optional>
#include <string>
#include <string_view>

namespace sf::game {

class SettingsFile {
public:
    // `what` names the settings in the logged line, e.g. "runner settings".
    template <JsonRecord R>
    [[nodiscard]] static R Load(const std::string& contentFolder, std::string_view fileName,
                                std::string_view what) {
        R settings;
        const std::optional<std::string> path = Find(contentFolder, fileName);
        if (!path) return settings;
        if (const JsonResult result = Json::Load(*path, settings); !result) ReportUnread(what, result);
        return settings;
    }

    // A file of plain named values; nothing when there is none or it cannot be read.
    [[nodiscard]] static std::optional<JsonFlatObject>
    LoadFlat(const std::string& contentFolder, std::string_view fileName, std::string_view what);

private:
    [[nodiscard]] static std::optional<std::string> Find(const std::string& contentFolder,
                                                         std::string_view fileName);
    static void ReportUnread(std::string_view what, const JsonResult& result);
};

} // namespace sf::game
