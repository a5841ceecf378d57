#pragma once
// Writes one compact JSON object member by member, for records whose keys are only known at run
// time (a log line of parameters). Strings that are not UTF-8 are repaired, never refused.
//
//   std::string line;
//   JsonObjectWriter w(line);
//   w.Add("name", "rw_watched").BeginObject("params").Add("count", 3).EndObject();
//   w.Finish(); // {"name":"rw_watched","params":{"count":3}}

#include <cstdint>
#include <string>
#include <string_view>

namespace sf {

class JsonObjectWriter {
public:
    explicit JsonObjectWriter(std::string& target);

    JsonObjectWriter& Add(std::string_view key, std::string_view value);
    JsonObjectWriter& Add(std::string_view key, const char* value) { return Add(key, std::string_view(value)); }
    JsonObjectWriter& Add(std::string_view key, std::int64_t value);
    JsonObjectWriter& Add(std::string_view key, int value) { return Add(key, std::int64_t{value}); }
    JsonObjectWriter& Add(std::string_view key, double value); // null when not finite
    JsonObjectWriter& Add(std::string_view key, bool value);
    JsonObjectWriter& BeginObject(std::string_view key);
    JsonObjectWriter& EndObject();
    // Closes every open object; the text is complete afterwards.
    void Finish();

private:
    void Key(std::string_view key);
    std::string& out;
    int depth = 1;
    bool needsComma = false;
};

} // namespace sf
