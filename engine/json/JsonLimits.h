#pragma once
// The stated range of every number and list of a record read from outside. A field is named by
// its dotted path without list indexes ("Items.Value"; a list by its own name, for
// its count, and the numbers a list holds as "<list>[]"); a name starting with a dot matches
// every path that ends with it (".Position.x").
// A number or list with no stated range is itself a fault, so a new field cannot slip through
// unchecked; floats must also be finite.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonFields.h"

namespace sf {

struct JsonLimit {
    std::string_view field;
    double min = 0;
    double max = 0;
};

class JsonLimits final : private JsonFields {
public:
    // The first value outside its range, as "Items[3].Value is -5, outside -1000 to 1000"; empty
    // when every value fits.
    template <JsonRecord R>
    [[nodiscard]] static std::string Check(R& record, std::span<const JsonLimit> limits) {
        JsonLimits checker(limits);
        JsonObjectRef::Of(record).Visit(checker);
        return checker.failure;
    }

private:
    explicit JsonLimits(std::span<const JsonLimit> table) : limits(table) {}

    void OnInt(std::string_view key, int& value) override;
    void OnFloat(std::string_view key, float& value) override;
    void OnBool(std::string_view, bool&) override {}
    void OnString(std::string_view, std::string&) override {}
    void OnObject(std::string_view key, JsonObjectRef object) override;
    void OnList(std::string_view key, JsonListRef list) override;
    void OnMap(std::string_view key, JsonMapRef map) override;

    void CheckNumber(std::string_view key, double value, std::string_view unit = {});
    [[nodiscard]] const JsonLimit* Find(std::string_view key);
    [[nodiscard]] std::string Where(std::string_view key) const;
    void Enter(std::string_view key, std::size_t index = 0);
    void Leave();

    struct Step {
        std::string_view key; // empty for a list element
        std::size_t index = 0;
        std::size_t dottedLength = 0; // of `dotted` before this step
    };

    std::span<const JsonLimit> limits;
    std::vector<Step> path;
    std::string dotted; // the path's keys joined by dots, without list indexes
    std::string failure;
};

} // namespace sf
