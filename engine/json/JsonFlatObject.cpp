/*
 * Copies the scalar members of a JSON object into a list of entries in text order, with a hash
 * index from key to place in that list. Load reads a file and passes its text to Parse, which
 * builds a temporary JsonDocument and copies what it needs, so the result keeps no reference to
 * the text. The typed getters go through Find, which relies on each index value being a valid
 * place in entries.
 */
#include "engine/json/JsonFlatObject.h"

#include "engine/json/Json.h"
#include "engine/json/JsonDocument.h"

namespace sf {

JsonResult JsonFlatObject::Parse(std::string_view text, JsonFlatObject& out, std::string_view source) {
    out.Clear();
    JsonDocument document;
    if (!document.Parse(text)) return Json::SyntaxError(text, source, document.errorByte(), document.errorReason());
    const JsonDocument::Node& root = document.root();
    if (root.type != JsonDocument::Type::Object)
        return {std::string(source) + ": expected an object, found " + std::string(JsonDocument::TypeName(root.type))};
    for (JsonDocument::NodeId id = root.firstChild; id != JsonDocument::kNone; id = document.node(id).nextSibling) {
        const JsonDocument::Node& member = document.node(id);
        std::variant<bool, double, std::string> value;
        switch (member.type) {
        case JsonDocument::Type::Boolean: value = member.boolean; break;
        // Numbers of all three kinds are stored as double, so whole numbers beyond 2^53 can be
        // rounded: 9007199254740993 becomes 9007199254740992.
        case JsonDocument::Type::Integer: value = static_cast<double>(member.integer); break;
        case JsonDocument::Type::Unsigned: value = static_cast<double>(member.unsignedInteger); break;
        case JsonDocument::Type::Float: value = member.real; break;
        case JsonDocument::Type::String: value = std::string(document.Text(member)); break;
        default: continue;
        }
        const std::string_view key = document.Key(member);
        // The size before the push is the place the new entry will take. For {"a":1,"b":2,"a":3}
        // the second "a" finds place 0, so entries hold a=3, then b=2.
        const auto [place, added] = out.index.try_emplace(std::string(key), out.entries.size());
        if (added) out.entries.push_back({place->first, std::move(value)});
        else out.entries[place->second].value = std::move(value);
    }
    return {};
}

JsonResult JsonFlatObject::Load(const std::string& path, JsonFlatObject& out) {
    // Cleared here too, because a failed read returns before Parse would do it.
    out.Clear();
    std::string text;
    if (JsonResult read = Json::ReadFile(path, text); !read) return read;
    return Parse(text, out, path);
}

const JsonFlatObject::Entry* JsonFlatObject::Find(std::string_view key) const {
    const auto found = index.find(key);
    return found == index.end() ? nullptr : &entries[found->second];
}

// Gives nullopt both for a missing key and for a value of another type; the string "5" is not
// converted.
std::optional<double> JsonFlatObject::Number(std::string_view key) const {
    const Entry* e = Find(key);
    if (!e || !std::holds_alternative<double>(e->value)) return std::nullopt;
    return std::get<double>(e->value);
}

std::optional<bool> JsonFlatObject::Boolean(std::string_view key) const {
    const Entry* e = Find(key);
    if (!e || !std::holds_alternative<bool>(e->value)) return std::nullopt;
    return std::get<bool>(e->value);
}

std::optional<std::string> JsonFlatObject::String(std::string_view key) const {
    const Entry* e = Find(key);
    if (!e || !std::holds_alternative<std::string>(e->value)) return std::nullopt;
    return std::get<std::string>(e->value);
}

std::vector<std::pair<std::string, std::string>> JsonFlatObject::Strings() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const Entry& e : entries)
        if (const auto* text = std::get_if<std::string>(&e.value)) out.emplace_back(e.key, *text);
    return out;
}

} // namespace sf
