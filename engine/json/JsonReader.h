#pragma once
// Fills a record from a parsed JSON document. Internal to engine/json: Json::Parse is the way in.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonFields.h"

namespace sf {

class JsonReader final : public JsonFields {
public:
    // False at the first value of the wrong type; `error()` then says where and what.
    [[nodiscard]] bool Read(const JsonDocument& document, JsonObjectRef record);
    [[nodiscard]] const std::string& error() const noexcept { return failure; }
    // Keys of the document's top level that the record never asked for, in document order.
    [[nodiscard]] std::vector<std::string> UnknownTopLevelKeys(std::size_t atMost) const;

protected:
    void OnInt(std::string_view key, int& value) override;
    void OnFloat(std::string_view key, float& value) override;
    void OnBool(std::string_view key, bool& value) override;
    void OnString(std::string_view key, std::string& value) override;
    void OnObject(std::string_view key, JsonObjectRef object) override;
    void OnList(std::string_view key, JsonListRef list) override;
    void OnMap(std::string_view key, JsonMapRef map) override;

private:
    using Node = JsonDocument::Node;
    using Type = JsonDocument::Type;

    // One step of the path from the document to the current value, for error messages.
    struct Step {
        std::string_view key; // empty for a list element
        std::size_t index = 0;
    };

    // The value `key` names in the current object, or the element being visited; null when the
    // key is absent or holds null, and after a failure (the read stops at the first one).
    [[nodiscard]] const Node* Take(std::string_view key);
    void ReadObject(const Node& value, JsonObjectRef object);
    void Fail(std::string_view key, std::string_view expected, const Node& found);

    const JsonDocument* document = nullptr;
    const Node* current = nullptr; // the object whose keys are being read
    const Node* element = nullptr; // the list element about to be visited
    std::vector<Step> path;
    std::vector<std::string_view> askedAtTop;
    std::string failure;
};

} // namespace sf
