/*
 * Fills a record from a parsed document by letting the record name its fields and looking each one
 * up. Every typed callback gets its node from Take, checks the type, and then either stores the
 * value or calls Fail. Take looks in current, the object being read, unless OnList has set
 * element, which goes first. A missing or null member leaves the record's value as it was. After
 * the first failure Take returns nothing, so the remaining visits change nothing.
 */
#include "engine/json/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace sf {

// Starts afresh on each call, so a reader can be used again. It keeps a pointer to the document,
// which must still exist when UnknownTopLevelKeys is called. On false the record may already be
// partly filled.
bool JsonReader::Read(const JsonDocument& parsed, JsonObjectRef record) {
    document = &parsed;
    current = nullptr;
    element = nullptr;
    path.clear();
    askedAtTop.clear();
    failure.clear();
    const Node& root = parsed.root();
    if (root.type != Type::Object) {
        Fail({}, "an object", root);
        return false;
    }
    ReadObject(root, record);
    return failure.empty();
}

void JsonReader::OnInt(std::string_view key, int& value) {
    const Node* found = Take(key);
    if (!found) return;
    constexpr std::int64_t kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // nlohmann reports whole numbers without a minus sign as unsigned and negative ones as signed,
    // so both types need a range check: 3000000000 arrives as Unsigned, exceeds 2147483647 and is
    // refused as not "a 32-bit integer".
    if (found->type == Type::Integer && found->integer >= kMin && found->integer <= kMax) {
        value = static_cast<int>(found->integer);
    } else if (found->type == Type::Unsigned && found->unsignedInteger <= static_cast<std::uint64_t>(kMax)) {
        value = static_cast<int>(found->unsignedInteger);
    } else {
        const bool integral = found->type == Type::Integer || found->type == Type::Unsigned;
        Fail(key, integral ? "a 32-bit integer" : "an integer", *found);
    }
}

void JsonReader::OnFloat(std::string_view key, float& value) {
    const Node* found = Take(key);
    if (!found) return;
    double number = 0.0;
    switch (found->type) {
    case Type::Integer: number = static_cast<double>(found->integer); break;
    case Type::Unsigned: number = static_cast<double>(found->unsignedInteger); break;
    case Type::Float: number = found->real; break;
    default: return Fail(key, "a number", *found);
    }
    // The shortest text of the largest float reads as a double just above it, so compare after
    // rounding to float, not before.
    const float narrowed = static_cast<float>(number);
    // 1e39 narrows to infinity and is refused before the field is touched.
    if (std::isinf(narrowed)) return Fail(key, "a number in the float range", *found);
    value = narrowed;
}

void JsonReader::OnBool(std::string_view key, bool& value) {
    const Node* found = Take(key);
    if (!found) return;
    if (found->type != Type::Boolean) return Fail(key, "true or false", *found);
    value = found->boolean;
}

void JsonReader::OnString(std::string_view key, std::string& value) {
    const Node* found = Take(key);
    if (!found) return;
    if (found->type != Type::String) return Fail(key, "a string", *found);
    value = document->Text(*found);
}

void JsonReader::OnObject(std::string_view key, JsonObjectRef object) {
    const Node* found = Take(key);
    if (!found) return;
    if (found->type != Type::Object) return Fail(key, "an object", *found);
    const bool named = !key.empty(); // a list element is already on the path
    // Pushed only after the type check, because Fail adds the key itself and would otherwise name
    // it twice.
    if (named) path.push_back({key});
    ReadObject(*found, object);
    if (named) path.pop_back();
}

void JsonReader::OnList(std::string_view key, JsonListRef list) {
    const Node* found = Take(key);
    if (!found) return;
    if (found->type != Type::Array) return Fail(key, "an array", *found);
    // Drops the list's previous content, so an element that is null in the text keeps a default
    // value and its place: [1,null,3] read into ints gives 1, 0, 3.
    list.reset(list.list, found->childCount);
    path.push_back({key});
    std::size_t index = 0;
    for (JsonDocument::NodeId child = found->firstChild; child != JsonDocument::kNone && failure.empty();
         child = document->node(child).nextSibling, ++index) {
        path.push_back({{}, index});
        // Elements have no key to look up, so the node is handed over here. Take clears it on
        // first use, which lets the fields of a record element be found by name again.
        element = &document->node(child);
        list.visitElement(list.list, index, *this);
        element = nullptr; // a null element was not taken
        path.pop_back();
    }
    path.pop_back();
}

void JsonReader::OnMap(std::string_view key, JsonMapRef map) {
    const Node* found = Take(key);
    if (!found) return;
    if (found->type != Type::Object) return Fail(key, "an object", *found);
    // Entries from before the read do not survive, but a map whose key is absent or null in the
    // text returned above with its content intact.
    map.clear(map.map);
    const bool named = !key.empty(); // a list element is already on the path
    if (named) path.push_back({key});
    const Node* outer = current;
    // visitEntry calls back with the entry's key, and Take must find that key in the map's object
    // rather than in the record around it.
    current = found;
    for (JsonDocument::NodeId child = found->firstChild; child != JsonDocument::kNone && failure.empty();
         child = document->node(child).nextSibling)
        map.visitEntry(map.map, document->Key(document->node(child)), *this);
    current = outer;
    if (named) path.pop_back();
}

const JsonDocument::Node* JsonReader::Take(std::string_view key) {
    if (!failure.empty()) return nullptr;
    const Node* found = nullptr;
    if (element) {
        found = element;
        element = nullptr;
    } else {
        // Noted even when the member turns out to be missing, and only for the root, recognised by
        // its address; keys of nested objects are not recorded.
        if (current == &document->root()) askedAtTop.push_back(key);
        if (const JsonDocument::NodeId id = document->Find(*current, key); id != JsonDocument::kNone)
            found = &document->node(id);
    }
    return found && found->type != Type::Null ? found : nullptr;
}

// Lists members of the root that the record never asked for. Call it after a Read that returned
// true: once a read has failed, Take stops noting keys, and known fields would show up here.
std::vector<std::string> JsonReader::UnknownTopLevelKeys(std::size_t atMost) const {
    std::vector<std::string> unknown;
    const Node& root = document->root();
    if (root.type != Type::Object) return unknown;
    for (JsonDocument::NodeId id = root.firstChild; id != JsonDocument::kNone && unknown.size() < atMost;
         id = document->node(id).nextSibling) {
        const std::string_view key = document->Key(document->node(id));
        if (std::find(askedAtTop.begin(), askedAtTop.end(), key) == askedAtTop.end()) unknown.emplace_back(key);
    }
    return unknown;
}

// Nested objects are read in the middle of their parent's visit, so current must be put back;
// otherwise the parent's next field would be looked up inside the child.
void JsonReader::ReadObject(const Node& value, JsonObjectRef object) {
    const Node* outer = current;
    current = &value;
    object.Visit(*this);
    current = outer;
}

// Builds the message from path plus key. For {"Items":[1,"x"]} read into ints the path holds Items
// and index 1 and the key is empty, giving "Items[1]: expected an integer, found string".
void JsonReader::Fail(std::string_view key, std::string_view expected, const Node& found) {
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
    failure = where + ": expected " + std::string(expected) + ", found " +
              std::string(JsonDocument::TypeName(found.type));
    if (const std::string number = JsonDocument::NumberText(found); !number.empty()) failure += " " + number;
}

} // namespace sf
