#pragma once
// Appends the compact JSON of a record, keys in declared order. Internal to engine/json:
// Json::Serialise is the way in.

#include <string>
#include <string_view>

#include "engine/json/JsonFields.h"

namespace sf {

class JsonWriter final : public JsonFields {
public:
    explicit JsonWriter(std::string& target) : out(target) {}

    void Write(JsonObjectRef record);

    // Shortest text that reads back as the same float; null for NaN and infinities.
    static void AppendFloat(std::string& out, float value);
    // A JSON string literal; bytes that are not UTF-8 become U+FFFD so the text stays readable.
    static void AppendString(std::string& out, std::string_view text);
    [[nodiscard]] bool isWriting() const noexcept override { return true; }

protected:
    void OnInt(std::string_view key, int& value) override;
    void OnFloat(std::string_view key, float& value) override;
    void OnBool(std::string_view key, bool& value) override;
    void OnString(std::string_view key, std::string& value) override;
    void OnObject(std::string_view key, JsonObjectRef object) override;
    void OnList(std::string_view key, JsonListRef list) override;
    void OnMap(std::string_view key, JsonMapRef map) override;

private:
    // Separator and key before a value; nothing but the value inside a list.
    void BeginValue(std::string_view key);

    std::string& out;
    bool inElement = false;  // the next value is a list element: no key
    bool needsComma = false; // a member was written in the current object
};

} // namespace sf
