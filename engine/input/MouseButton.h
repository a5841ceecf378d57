/*
 * Button values double as array indices, so kMouseButtonCount must cover them.
 */
#pragma once

#include <cstdint>

namespace sf {

enum class MouseButton : std::uint8_t { Left, Right, Middle };
inline constexpr int kMouseButtonCount = 3;

} // namespace sf
