#pragma once
// Outline and drop shadow of distance-field text: what a label asks for, and the atlas thresholds
// the renderer's shader needs for it. Sizes are in em, so they follow each character's font size.
//
// Drawing a character from the atlas (one channel, linear filtering, clamp to edge):
//   d     = atlas value at the UV
//   aa    = half a screen pixel in atlas values: 0.5 * fwidth(d), or
//           0.5 * range.valuePerEm / (character.fontSize * screen pixels per canvas unit)
//   fill  = smoothstep(edges.fill - aa, edges.fill + aa, d)
//   shape = smoothstep(edges.outline - aa, edges.outline + aa, d)
//   rgb   = mix(outlineColor.rgb, color.rgb, fill)
//   a     = shape * mix(outlineColor.a, 1, fill) * color.a
// The shadow is drawn first, over the same quads moved by shadowOffset * character.fontSize:
//   a     = smoothstep(edges.shadow - edges.shadowSoftness - aa, edges.shadow + aa, d) * shadowColor.a *
//   color.a
// Multiplying by the character's own alpha makes a fade take its outline and shadow along. An
// outline wider than the gaps between letters covers its neighbours' fill unless every character's
// shadow, then outline (shape with outlineColor), then fill is drawn as a pass of its own.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/text/Font.h"

namespace sf {

struct SdfEdges {
    float fill = 0.5f;           // atlas value on the glyph's outline
    float outline = 0.5f;        // on the outer edge of the outline; equal to fill without one
    float shadow = 0.5f;         // on the edge of the shape that casts the shadow (glyph and outline)
    float shadowSoftness = 0.0f; // atlas values over which the shadow fades out, >= 0
};

struct TextEffects {
    float outlineWidth = 0.0f; // em beyond the glyph's edge; 0: none
    Color outlineColor = Colors::black;
    Vec2 shadowOffset{0.0f, 0.0f}; // em, y up
    float shadowSoftness = 0.0f;   // em over which the shadow fades out, >= 0
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};

    [[nodiscard]] bool HasOutline() const { return outlineWidth > 0.0f && outlineColor.a > 0.0f; }
    [[nodiscard]] bool HasShadow() const {
        return shadowColor.a > 0.0f && (shadowOffset != Vec2{0.0f, 0.0f} || shadowSoftness > 0.0f);
    }
    // Thresholds for this look. Widths are clamped so that every edge stays inside the field's reach
    // (about 0.17 em with the default font), with room left for anti-aliasing.
    [[nodiscard]] SdfEdges Edges(const SdfRange& range) const;

    friend bool operator==(const TextEffects&, const TextEffects&) = default;
};

} // namespace sf
