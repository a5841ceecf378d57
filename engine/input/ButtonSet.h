#pragma once
// Held / pressed-this-frame / released-this-frame of N buttons (keys or mouse buttons).
// A press and release inside one frame show as a press in that frame (held too) and a release in the
// next, so a quick click is never lost.

#include <bitset>
#include <cstddef>

namespace sf {

template <std::size_t N>
class ButtonSet {
public:
    // Start of a frame: last frame's edges end, and releases deferred from it happen now.
    void BeginFrame() noexcept {
        down.reset();
        up = releaseNextFrame;
        held &= ~releaseNextFrame;
        releaseNextFrame.reset();
    }

    void Press(std::size_t i) noexcept {
        if (releaseNextFrame[i]) {
            releaseNextFrame[i] = false; // pressed again before the deferred release showed: still held
            return;
        }
        if (held[i]) return;
        held[i] = true;
        down[i] = true;
    }

    void Release(std::size_t i) noexcept {
        if (!held[i]) return;
        if (down[i]) {
            releaseNextFrame[i] = true;
            return;
        }
        held[i] = false;
        up[i] = true;
    }

    void Reset() noexcept { *this = ButtonSet{}; }

    [[nodiscard]] bool IsHeld(std::size_t i) const noexcept { return held[i]; }
    [[nodiscard]] bool IsDown(std::size_t i) const noexcept { return down[i]; }
    [[nodiscard]] bool IsUp(std::size_t i) const noexcept { return up[i]; }

private:
    std::bitset<N> held, down, up, releaseNextFrame;
};

} // namespace sf
