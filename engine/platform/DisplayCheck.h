#pragma once
// Whether SDL's choice of video driver means there is a display to open a window on. With no
// display SDL does not fail: it quietly falls back to its "offscreen" driver. That choice counts
// as a display only when someone asked for it (SDL_VIDEODRIVER names it, alone or in a list).

#include <string_view>

namespace sf {

enum class DisplayStatus {
    Available, // a real display, or offscreen rendering on purpose
    Missing,   // no driver at all, or SDL fell back to offscreen on its own
};

class DisplayCheck {
public:
    static constexpr std::string_view kOffscreenDriver = "offscreen";

    // `chosenDriver`: SDL's current video driver (empty when video did not start);
    // `requestedDrivers`: the SDL_VIDEODRIVER hint, null when unset (a comma-separated list).
    [[nodiscard]] static DisplayStatus Evaluate(std::string_view chosenDriver,
                                                const char* requestedDrivers) noexcept;
};

} // namespace sf
