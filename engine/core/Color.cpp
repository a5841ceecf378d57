/*
 * Blends colours and reads them from text. Parse has two routes: after a leading '#', HexByte
 * decodes the digits pair by pair; other text is looked up in a table of names, ignoring case.
 * Text that fits neither route gives nullopt.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace sf {
namespace {

// Each digit moves the earlier one up by a factor of 16: "80" gives 8 * 16 + 0 = 128. One
// character that is no hex digit rejects the whole pair.
std::optional<int> HexByte(std::string_view two) {
    int value = 0;
    for (char c : two) {
        value *= 16;
        if (c >= '0' && c <= '9') value += c - '0';
        else if (c >= 'a' && c <= 'f') value += c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') value += c - 'A' + 10;
        else return std::nullopt;
    }
    return value;
}

} // namespace

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.empty() && text[0] == '#') {
        if (text.size() != 7 && text.size() != 9) return std::nullopt;
        // Alpha starts at 255, so "#RRGGBB" comes out opaque.
        int bytes[4] = {0, 0, 0, 255};
        // Seven characters run i over 0..2 and nine over 0..3, so the length check above keeps
        // this inside the four bytes.
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            auto byte = HexByte(text.substr(1 + i * 2, 2));
            if (!byte) return std::nullopt;
            bytes[i] = *byte;
        }
        return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    // The names rich text understands.
    static constexpr Named names[] = {
        {"white", FromBytes(255, 255, 255)}, {"black", FromBytes(0, 0, 0)},     {"red", FromBytes(255, 0, 0)},
        {"green", FromBytes(0, 255, 0)},     {"blue", FromBytes(0, 0, 255)},     {"yellow", FromBytes(255, 255, 0)},
        {"orange", FromBytes(255, 128, 0)},  {"purple", FromBytes(160, 32, 240)}, {"cyan", FromBytes(0, 255, 255)},
        {"magenta", FromBytes(255, 0, 255)}, {"grey", FromBytes(128, 128, 128)}, {"gray", FromBytes(128, 128, 128)},
        {"lime", FromBytes(0, 255, 0)},      {"brown", FromBytes(165, 42, 42)},  {"clear", Colors::clear},
    };
    // The comparison below is exact, so "Red" matches only through this lower-case copy;
    // surrounding blanks are not trimmed.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Named& n : names)
        if (n.name == lower) return n.color;
    return std::nullopt;
}

} // namespace sf
