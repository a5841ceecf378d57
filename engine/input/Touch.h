#pragma once
// One finger on the screen as the game sees it in the current frame.

#include <cstdint>

#include "engine/core/Math.h"

namespace sf {

enum class TouchPhase : std::uint8_t {
    Began,      // went down this frame
    Moved,      // down, and moved since the last frame
    Stationary, // down, and did not move since the last frame
    Ended,      // lifted; listed for this one frame only
    Canceled,   // taken away by the system; listed for this one frame only
};

struct Touch {
    int fingerId = -1;           // small id, unique among the listed touches; -1 for no touch
    TouchPhase phase = TouchPhase::Canceled;
    Vec2 position{0.0f, 0.0f};   // pixels, origin at the lower left of the window
    Vec2 deltaPosition{0.0f, 0.0f}; // pixels moved since the last frame; zero when it began
};

} // namespace sf
