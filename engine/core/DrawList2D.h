#pragma once
// Screen-space geometry for one frame: what the UI produces and the renderer draws on top of
// the 3D scene. Positions are in window pixels with the origin at the lower left; commands
// are drawn in order (back to front). Cleared each frame, capacity kept.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace sf {

struct Vertex2D {
    Vec2 position; // window pixels, origin lower left
    Vec2 uv;       // 0..1 across the texture, v = 0 at the image's top row
    Color color;   // multiplies the texture
};

struct DrawCommand2D {
    enum class Kind : std::uint8_t {
        Solid,     // colour only
        Image,     // RGBA texture times colour
        Text,      // one-channel glyph atlas: coverage or distance field (see `distanceField`)
    };
    Kind kind = Kind::Solid;
    const Image* texture = nullptr; // not owned; must outlive the frame
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Text from a signed-distance atlas: edge at 0.5, `softness` in distance units; an outline
    // of `outlineWidth` (0 = none) in `outlineColor` around the glyphs.
    bool distanceField = false;
    float softness = 0.05f;
    float outlineWidth = 0.0f;
    Color outlineColor = Colors::black;
    // Scissor in window pixels (x, y lower left, width, height); width <= 0 means none.
    Vec4 clip{0.0f, 0.0f, 0.0f, 0.0f};
};

struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand2D> commands;

    void Clear() noexcept {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

} // namespace sf
