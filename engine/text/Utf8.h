#pragma once
// UTF-8 decoding for text layout.

#include <cstddef>
#include <string_view>

namespace sf {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point starting at `pos`, which moves past it. A malformed sequence (stray continuation
// byte, truncated, overlong, surrogate, above U+10FFFF) gives U+FFFD and skips one byte. `pos` < size.
[[nodiscard]] char32_t DecodeUtf8(std::string_view text, size_t& pos);

} // namespace sf
