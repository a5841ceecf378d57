#pragma once
// A set of the 32 object layers (bit n is layer n), and the table of layer names registered at
// start (say "Walls" -> 8). Layer 0 is "Default"; the others start unnamed.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace sf {

struct LayerMask {
    static constexpr int kLayerCount = 32;

    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}
    [[nodiscard]] static constexpr LayerMask Everything() noexcept { return LayerMask(0xffffffffu); }
    [[nodiscard]] static constexpr LayerMask Nothing() noexcept { return LayerMask(0u); }
    // One layer; a layer outside 0..31 logs and gives the empty mask.
    [[nodiscard]] static LayerMask Layer(int layer);
    // The layers of the given names; an unknown name logs and adds nothing.
    [[nodiscard]] static LayerMask GetMask(std::initializer_list<std::string_view> names);

    [[nodiscard]] constexpr bool Contains(int layer) const noexcept {
        return layer >= 0 && layer < kLayerCount && ((value >> layer) & 1u) != 0;
    }
    [[nodiscard]] constexpr LayerMask operator|(LayerMask other) const noexcept {
        return LayerMask(value | other.value);
    }
    [[nodiscard]] constexpr LayerMask operator~() const noexcept { return LayerMask(~value); }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;

    // Names a layer (an empty name clears it); false, with a log line, for a layer outside 0..31
    // or a name another layer already has.
    static bool SetLayerName(int layer, std::string_view name);
    [[nodiscard]] static int NameToLayer(std::string_view name);  // -1 when no layer has the name
    [[nodiscard]] static std::string_view LayerToName(int layer); // empty when unnamed or out of range
};

} // namespace sf
