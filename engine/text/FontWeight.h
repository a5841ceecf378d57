#pragma once
// The two faces a font carries: <b> rich text switches to the bold one.

namespace sf {

enum class FontWeight { Regular, Bold };

} // namespace sf
