#pragma once
// A CPU-side picture: RGBA8 (or one 8-bit channel) pixels, row 0 at the top. The renderer
// uploads it to a texture and uploads it again whenever `version` has risen.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace sf {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;                 // 4: RGBA8, 1: coverage / alpha
    std::vector<std::uint8_t> pixels; // width * height * channels bytes
    std::uint64_t version = 1;        // raise after changing pixels

    Image() = default;
    Image(int w, int h, int channelCount = 4)
        : width(w), height(h), channels(channelCount),
          pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channelCount), 0) {}

    [[nodiscard]] bool IsValid() const noexcept { return width > 0 && height > 0 && !pixels.empty(); }
    [[nodiscard]] std::uint8_t* At(int x, int y) noexcept {
        return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * static_cast<size_t>(channels);
    }
    [[nodiscard]] const std::uint8_t* At(int x, int y) const noexcept { return const_cast<Image*>(this)->At(x, y); }
};

// A rectangle of an image in pixels, with the border that nine-slice drawing keeps unscaled.
struct Sprite {
    const Image* image = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    float pixelsPerUnit = 100.0f;
    [[nodiscard]] bool IsValid() const noexcept { return image && width > 0 && height > 0; }
};

} // namespace sf
