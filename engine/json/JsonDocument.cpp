/*
 * Turns JSON text into a flat node array and a string pool, driven by the callbacks of nlohmann's
 * SAX parser. Parse resets the state and hands a Builder to the parser, which appends one node per
 * value. Nodes refer to each other by index, so growth of the array breaks no link, and to their
 * keys and strings by offset and length in the pool. Lookups then follow firstChild and
 * nextSibling.
 */
#include "engine/json/JsonDocument.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/FloatChars.h"
namespace sf {

// Receives nlohmann's parse events and appends nodes, linking each to its parent.
class JsonDocument::Builder {
public:
    explicit Builder(JsonDocument& target) : document(target) {}

    bool null() { return Add(Type::Null); }
    bool boolean(bool value) {
        Add(Type::Boolean);
        document.nodes.back().boolean = value;
        return true;
    }
    bool number_integer(nlohmann::json::number_integer_t value) {
        Add(Type::Integer);
        document.nodes.back().integer = value;
        return true;
    }
    bool number_unsigned(nlohmann::json::number_unsigned_t value) {
        Add(Type::Unsigned);
        document.nodes.back().unsignedInteger = value;
        return true;
    }
    bool number_float(nlohmann::json::number_float_t value, const std::string&) {
        Add(Type::Float);
        document.nodes.back().real = value;
        return true;
    }
    bool string(std::string& value) {
        Add(Type::String);
        Node& node = document.nodes.back();
        node.textOffset = Pool(value);
        node.textLength = static_cast<std::uint32_t>(value.size());
        return true;
    }
    bool binary(nlohmann::json::binary_t&) { return false; } // JSON text has none
    bool start_object(std::size_t) { return Open(Type::Object); }
    // The key arrives before its value, so its place in the pool waits here until Add gives it to
    // the next node.
    bool key(std::string& value) {
        pendingKeyOffset = Pool(value);
        pendingKeyLength = static_cast<std::uint32_t>(value.size());
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Type::Array); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        document.errorAt = position;
        document.reason = ex.what();
        return false;
    }

private:
    struct OpenContainer {
        NodeId id;
        NodeId lastChild = kNone;
    };

    std::uint32_t Pool(const std::string& text) {
        const auto offset = static_cast<std::uint32_t>(document.pool.size());
        document.pool += text;
        return offset;
    }

    // Appends a node and links it as the last child of the innermost open container. For
    // {"a":[1,2]} the nodes are 0 object, 1 array, 2 and 3 numbers: node 0 has firstChild 1, node
    // 1 has firstChild 2 and childCount 2, and node 2 has nextSibling 3.
    bool Add(Type type) {
        const auto id = static_cast<NodeId>(document.nodes.size());
        Node& node = document.nodes.emplace_back();
        node.type = type;
        if (open.empty()) return true; // the root
        node.keyOffset = pendingKeyOffset;
        node.keyLength = pendingKeyLength;
        // Array elements get no key event, so a length left over from an earlier member would give
        // them its name.
        pendingKeyLength = 0;
        OpenContainer& parent = open.back();
        // Looked up only after emplace_back, which may move the array and leave an earlier
        // reference dangling.
        Node& parentNode = document.nodes[parent.id];
        if (parent.lastChild == kNone) parentNode.firstChild = id;
        else document.nodes[parent.lastChild].nextSibling = id;
        parent.lastChild = id;
        ++parentNode.childCount;
        return true;
    }

    bool Open(Type type) {
        // Add must run first: it links the container to its parent, which is still on top of the
        // stack.
        Add(type);
        open.push_back({static_cast<NodeId>(document.nodes.size() - 1)});
        return true;
    }

    bool Close() {
        open.pop_back();
        return true;
    }

    JsonDocument& document;
    std::vector<OpenContainer> open;
    std::uint32_t pendingKeyOffset = 0, pendingKeyLength = 0;
};

// Use the nodes only after a true result: a failure can leave the array empty or half built, and
// root() reads its first element.
bool JsonDocument::Parse(std::string_view text) {
    nodes.clear();
    pool.clear();
    errorAt = 0;
    reason.clear();
    // The pool's offsets are 32-bit; so is every length in it.
    if (text.size() >= UINT32_MAX / 2) {
        errorAt = 1;
        reason = "text too long";
        return false;
    }
    nodes.reserve(text.size() / 8 + 1);
    pool.reserve(text.size() / 2);
    Builder builder(*this);
    return nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
}

// Goes through all members without stopping at a match, so for {"a":1,"a":2} it returns the
// second.
JsonDocument::NodeId JsonDocument::Find(const Node& object, std::string_view key) const {
    NodeId found = kNone;
    for (NodeId child = object.firstChild; child != kNone; child = nodes[child].nextSibling)
        if (Key(nodes[child]) == key) found = child;
    return found;
}

std::string_view JsonDocument::TypeName(Type type) {
    switch (type) {
    case Type::Null: return "null";
    case Type::Boolean: return "boolean";
    case Type::Integer:
    case Type::Unsigned:
    case Type::Float: return "number";
    case Type::String: return "string";
    case Type::Array: return "array";
    case Type::Object: return "object";
    }
    return "value";
}

// Gives an empty string for a node that is not a number, since end then still equals text;
// JsonReader::Fail relies on that.
std::string JsonDocument::NumberText(const Node& number) {
    char text[32];
    char* end = text;
    switch (number.type) {
    case Type::Integer: end = std::to_chars(text, text + sizeof text, number.integer).ptr; break;
    case Type::Unsigned: end = std::to_chars(text, text + sizeof text, number.unsignedInteger).ptr; break;
    case Type::Float: end = FloatChars::Write(text, text + sizeof text, number.real); break;
    default: break;
    }
    return {text, end};
}

} // namespace sf
