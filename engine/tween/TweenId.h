#pragma once
// What a tween is known by for kill and complete by id: an integer or a name. Names are kept as
// a 64-bit hash (FNV-1a), so an id costs no allocation; integer and name ids never match each
// other.

#include <cstdint>
#include <string_view>

namespace sf {

class TweenId {
public:
    constexpr TweenId() = default; // no id
    constexpr TweenId(int value) : kind(Kind::Integer), bits(static_cast<std::uint64_t>(value)) {}
    constexpr TweenId(std::string_view name) : kind(Kind::Name), bits(Hash(name)) {}
    constexpr TweenId(const char* name) : TweenId(std::string_view(name)) {}

    [[nodiscard]] constexpr bool IsSet() const noexcept { return kind != Kind::None; }
    friend constexpr bool operator==(const TweenId&, const TweenId&) = default;

private:
    enum class Kind : std::uint8_t { None, Integer, Name };
    static constexpr std::uint64_t Hash(std::string_view name) {
        std::uint64_t h = 14695981039346656037ull;
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        return h;
    }
    Kind kind = Kind::None;
    std::uint64_t bits = 0;
};

} // namespace sf
