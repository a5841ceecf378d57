#pragma once
// One visible character of a laid-out text, a glyph or an inline sprite: where and how to draw it,
// and the fields per-character animation writes. Spaces and line breaks have none.

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace sf {

struct TextCharacter {
    // [Layout] written by TextLayout, read-only for everyone else.
    Vec2 bottomLeft{0.0f, 0.0f}; // the quad in the text rectangle's space, y up, before animation
    Vec2 topRight{0.0f, 0.0f};
    // Glyph: atlas texels under the quad's top-left and bottom-right corners (UV = texel / atlas size).
    // Sprite: the sprite's UVs, (0, 0) at its top-left and (1, 1) at its bottom-right.
    Vec2 texelTopLeft{0.0f, 0.0f};
    Vec2 texelBottomRight{0.0f, 0.0f};
    Vec2 origin{0.0f, 0.0f}; // pen position on the baseline
    float advance = 0.0f;    // canvas units from this pen position to the next
    float fontSize = 0.0f;   // canvas units per em, size markup and auto-size applied
    Color baseColor;         // markup colour (else the label's; white for sprites), times the label's alpha
    int32_t sprite = -1;     // >= 0: draw inline sprite N in the quad instead of a glyph
    // Position among all characters shown: tags removed; spaces, line breaks and sprites count.
    int32_t characterIndex = 0;
    int32_t sourceIndex = 0; // byte offset of the character, or of the sprite's tag, in the source
    int32_t line = 0;

    // [Animation] the UI may write these every frame; a new layout resets them.
    Vec2 offset{0.0f, 0.0f}; // canvas units, added to every corner
    float scale = 1.0f;      // about the quad's centre
    Color color;             // drawn colour; starts as baseColor

    [[nodiscard]] bool IsSprite() const { return sprite >= 0; }

    // The drawn corners, animation applied: bottom-left, bottom-right, top-right, top-left.
    void AnimatedCorners(Vec2 (&corners)[4]) const {
        const Vec2 centre = 0.5f * (bottomLeft + topRight) + offset;
        const Vec2 half = 0.5f * scale * (topRight - bottomLeft);
        corners[0] = centre - half;
        corners[1] = {centre.x + half.x, centre.y - half.y};
        corners[2] = centre + half;
        corners[3] = {centre.x - half.x, centre.y + half.y};
    }
};

} // namespace sf
