#include "engine/json/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace sf {

bool JsonReader::Read(const nlohmann::json& document, JsonObjectRef record) {
    current = nullptr;
    element = nullptr;
    path.clear();
    failure.clear();
    if (!document.is_object()) {
        Fail({}, "an object", document);
        return false;
    }
    ReadObject(document, record);
    return failure.empty();
}

void JsonReader::OnInt(std::string_view key, int& value) {
    const nlohmann::json* found = Take(key);
    if (!found) return;
    if (!found->is_number_integer()) return Fail(key, "an integer", *found);
    // Unsigned first: a number above the int64 range arrives as unsigned.
    const bool fits = found->is_number_unsigned()
                          ? found->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : found->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                found->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) return Fail(key, "a 32-bit integer", *found);
    value = static_cast<int>(found->get<std::int64_t>());
}

void JsonReader::OnFloat(std::string_view key, float& value) {
    const nlohmann::json* found = Take(key);
    if (!found) return;
    if (!found->is_number()) return Fail(key, "a number", *found);
    // The shortest text of the largest float reads as a double just above it, so compare after
    // rounding to float, not before.
    const float narrowed = static_cast<float>(found->get<double>());
    if (std::isinf(narrowed)) return Fail(key, "a number in the float range", *found);
    value = narrowed;
}

void JsonReader::OnBool(std::string_view key, bool& value) {
    const nlohmann::json* found = Take(key);
    if (!found) return;
    if (!found->is_boolean()) return Fail(key, "true or false", *found);
    value = found->get<bool>();
}

void JsonReader::OnString(std::string_view key, std::string& value) {
    const nlohmann::json* found = Take(key);
    if (!found) return;
    if (!found->is_string()) return Fail(key, "a string", *found);
    value = found->get_ref<const std::string&>();
}

void JsonReader::OnObject(std::string_view key, JsonObjectRef object) {
    const nlohmann::json* found = Take(key);
    if (!found) return;
    if (!found->is_object()) return Fail(key, "an object", *found);
    const bool named = !key.empty(); // a list element is already on the path
    if (named) path.push_back({key});
    ReadObject(*found, object);
    if (named) path.pop_back();
}

void JsonReader::OnList(std::string_view key, JsonListRef list) {
    const nlohmann::json* found = Take(key);
    if (!found) return;
    if (!found->is_array()) return Fail(key, "an array", *found);
    list.reset(list.list, found->size());
    path.push_back({key});
    for (std::size_t i = 0; i < found->size() && failure.empty(); ++i) {
        path.push_back({{}, i});
        element = &(*found)[i];
        list.visitElement(list.list, i, *this);
        element = nullptr; // a null element was not taken
        path.pop_back();
    }
    path.pop_back();
}

const nlohmann::json* JsonReader::Take(std::string_view key) {
    if (!failure.empty()) return nullptr;
    const nlohmann::json* found = nullptr;
    if (element) {
        found = element;
        element = nullptr;
    } else {
        const auto it = current->find(key);
        if (it != current->end()) found = &*it;
    }
    return found && !found->is_null() ? found : nullptr;
}

void JsonReader::ReadObject(const nlohmann::json& value, JsonObjectRef object) {
    const nlohmann::json* outer = current;
    current = &value;
    object.Visit(*this);
    current = outer;
}

void JsonReader::Fail(std::string_view key, std::string_view expected, const nlohmann::json& found) {
    std::string where;
    auto append = [&where](std::string_view name) {
        if (!where.empty()) where += '.';
        where += name;
    };
    for (const Step& step : path) {
        if (step.key.empty()) where += "[" + std::to_string(step.index) + "]";
        else append(step.key);
    }
    if (!key.empty()) append(key);
    if (where.empty()) where = "top level";
    failure = where + ": expected " + std::string(expected) + ", found " + found.type_name();
    if (found.is_number()) failure += " " + found.dump();
}

} // namespace sf
