#pragma once
// A parsed JSON text held as one flat array of nodes: a few allocations for the whole document
// instead of one or more per value, about twice as fast to build as a tree of nlohmann values,
// and cheap to walk for the handful of keys a record asks for. nlohmann's parser fills it.
// Internal to engine/json.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

class JsonDocument {
public:
    enum class Type : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };
    using NodeId = std::uint32_t;
    static constexpr NodeId kNone = UINT32_MAX;

    struct Node {
        Type type = Type::Null;
        bool boolean = false;
        std::uint32_t keyOffset = 0, keyLength = 0;   // in the text pool; a member's key
        std::uint32_t textOffset = 0, textLength = 0; // in the text pool; a string's value
        union {
            std::int64_t integer = 0;
            std::uint64_t unsignedInteger;
            double real;
        };
        NodeId firstChild = kNone, nextSibling = kNone;
        std::uint32_t childCount = 0;
    };

    // False for text that is not one JSON value; see errorByte() and errorReason().
    [[nodiscard]] bool Parse(std::string_view text);
    // 1-based index of the last byte read when the error showed, one past the end at the end.
    [[nodiscard]] std::size_t errorByte() const noexcept { return errorAt; }
    [[nodiscard]] const std::string& errorReason() const noexcept { return reason; }

    [[nodiscard]] const Node& root() const { return nodes.front(); }
    [[nodiscard]] const Node& node(NodeId id) const { return nodes[id]; }
    // The member `key` of an object node (the last one when a key repeats), or kNone.
    [[nodiscard]] NodeId Find(const Node& object, std::string_view key) const;
    [[nodiscard]] std::string_view Key(const Node& member) const {
        return {pool.data() + member.keyOffset, member.keyLength};
    }
    [[nodiscard]] std::string_view Text(const Node& string) const {
        return {pool.data() + string.textOffset, string.textLength};
    }
    [[nodiscard]] static std::string_view TypeName(Type type);
    [[nodiscard]] static std::string NumberText(const Node& number);

private:
    class Builder;

    std::vector<Node> nodes;
    std::string pool; // every key and string value, back to back
    std::size_t errorAt = 0;
    std::string reason;
};

} // namespace sf
