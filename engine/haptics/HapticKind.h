#pragma once

#include <cstdint>

namespace sf {

// The one-off haptics a game asks for: impacts of four feels and a success notice.
enum class HapticKind : std::uint8_t { Light, Medium, Heavy, Soft, Success };
inline constexpr int kHapticKindCount = 5;

} // namespace sf
