#pragma once
// A JSON object read as plain values by key: numbers, booleans and strings. Members holding
// arrays, objects or null are left out. For settings files whose keys are not known up front.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/json/JsonResult.h"

namespace sf {

class JsonFlatObject {
public:
    // `source` names the text in errors. On failure the object is left empty.
    [[nodiscard]] static JsonResult Parse(std::string_view text, JsonFlatObject& out, std::string_view source);
    [[nodiscard]] static JsonResult Load(const std::string& path, JsonFlatObject& out);

    [[nodiscard]] std::optional<double> Number(std::string_view key) const;
    [[nodiscard]] std::optional<bool> Boolean(std::string_view key) const;
    [[nodiscard]] std::optional<std::string> String(std::string_view key) const;
    // Every string member, in the order of the text (for settings that are all strings).
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> Strings() const;
    [[nodiscard]] bool empty() const noexcept { return entries.empty(); }
    void Clear() noexcept {
        entries.clear();
        index.clear();
    }

private:
    struct Entry {
        std::string key;
        std::variant<bool, double, std::string> value;
    };
    [[nodiscard]] const Entry* Find(std::string_view key) const;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };

    std::vector<Entry> entries; // a repeated key keeps its last value
    // Key to place in `entries`: a file of many keys is read in linear time.
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index;
};

} // namespace sf
