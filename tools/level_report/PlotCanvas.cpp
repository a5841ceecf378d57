/*
 * Draws by working out, for each pixel of a shape, how much of it the shape covers, and mixing the
 * colour in by that share. Rectangles, lines and glyphs all end in Blend, which does the clipping
 * and the rounding to bytes, so later shapes lie over earlier ones. Text is laid out by the
 * engine's TextLayout, and its glyphs are then read from the font's distance field atlas pixel by
 * pixel.
 */
#include "tools/level_report/PlotCanvas.h"

#include <algorithm>
#include <cmath>

namespace sf::levelreport {
namespace {

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// The background goes through Blend at full alpha and coverage, which replaces whatever the new
// image held.
PlotCanvas::PlotCanvas(int width, int height, Color background) : picture(width, height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Blend(x, y, background.WithAlpha(1.0f), 1.0f);
    (void)font.LoadDefault();
}

// Pixels outside the picture are dropped here, so callers may pass any position. Coverage and the
// colour's own alpha multiply: white at coverage 0.5 over black gives 128 in each channel.
void PlotCanvas::Blend(int x, int y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
    const float a = std::clamp(coverage * color.a, 0.0f, 1.0f);
    std::uint8_t* p = picture.At(x, y);
    const float channels[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c)
        p[c] = Byte((1.0f - a) * static_cast<float>(p[c]) / 255.0f + a * channels[c]);
    // The picture stays opaque however faint the colour blended in.
    p[3] = 255;
}

void PlotCanvas::FillRect(float x, float y, float width, float height, Color color) {
    // Both edges are rounded, not the size, so rectangles that share an edge meet without gap or
    // overlap: x = 10.4 with width 2.3 fills columns 10 to 12.
    const int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
    const int right = static_cast<int>(std::lround(x + width)),
              bottom = static_cast<int>(std::lround(y + height));
    for (int row = std::max(0, top); row < std::min(picture.height, bottom); ++row)
        for (int col = std::max(0, left); col < std::min(picture.width, right); ++col)
            Blend(col, row, color, 1.0f);
}

void PlotCanvas::Line(Vec2 from, Vec2 to, float thickness, Color color) {
    // Coverage by distance to the segment: smooth edges at any slope.
    const float half = 0.5f * thickness;
    // The box reaches one pixel past the line on each side to take in its soft edge.
    const int left = static_cast<int>(std::floor(std::min(from.x, to.x) - half - 1.0f));
    const int right = static_cast<int>(std::ceil(std::max(from.x, to.x) + half + 1.0f));
    const int top = static_cast<int>(std::floor(std::min(from.y, to.y) - half - 1.0f));
    const int bottom = static_cast<int>(std::ceil(std::max(from.y, to.y) + half + 1.0f));
    const Vec2 along = to - from;
    // The lower bound avoids dividing by zero when both ends coincide; the line is then a round
    // dot.
    const float lengthSquared = std::max(1e-6f, along.x * along.x + along.y * along.y);
    for (int row = std::max(0, top); row <= std::min(picture.height - 1, bottom); ++row)
        for (int col = std::max(0, left); col <= std::min(picture.width - 1, right); ++col) {
            // Distances are measured from the pixel's centre, hence the half.
            const Vec2 p{static_cast<float>(col) + 0.5f, static_cast<float>(row) + 0.5f};
            const Vec2 rel = p - from;
            // Clamping to 0 and 1 keeps the nearest point between the ends, which also rounds them
            // off.
            const float t = std::clamp((rel.x * along.x + rel.y * along.y) / lengthSquared, 0.0f, 1.0f);
            const Vec2 nearest = from + t * along;
            const float distance = std::hypot(p.x - nearest.x, p.y - nearest.y);
            // Coverage falls from 1 to 0 over one pixel across the edge. For thickness 2 a
            // distance of 0.5 gives 1, a distance of 1 gives 0.5 and 1.5 gives 0.
            const float coverage = std::clamp(half + 0.5f - distance, 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(col, row, color, coverage);
        }
}

float PlotCanvas::AtlasValue(float u, float v) const {
    const GlyphAtlas& atlas = font.Atlas();
    // Texel centres lie at halves, so u = 3.5 reads texel 3 alone and u = 4 mixes texels 3 and 4
    // equally. The clamp repeats the border texels beyond the edge.
    const float x = std::clamp(u - 0.5f, 0.0f, static_cast<float>(atlas.Width() - 1));
    const float y = std::clamp(v - 0.5f, 0.0f, static_cast<float>(atlas.Height() - 1));
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, atlas.Width() - 1), y1 = std::min(y0 + 1, atlas.Height() - 1);
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int tx, int ty) {
        return static_cast<float>(atlas.Texels()[ty * atlas.Width() + tx]) / 255.0f;
    };
    const float upper = at(x0, y0) + fx * (at(x1, y0) - at(x0, y0));
    const float lower = at(x0, y1) + fx * (at(x1, y1) - at(x0, y1));
    return upper + fy * (lower - upper);
}

void PlotCanvas::DrawGlyph(const TextCharacter& glyph, float boxTop, Color color) {
    // The layout's y runs up from the box's top edge at 0.
    const float left = glyph.bottomLeft.x, right = glyph.topRight.x;
    const float top = boxTop - glyph.topRight.y, bottom = boxTop - glyph.bottomLeft.y;
    // Glyphs without an area draw nothing, and the divisions by width and height below need this.
    if (right <= left || bottom <= top) return;
    const SdfRange sdf = font.Sdf();
    for (int row = static_cast<int>(std::floor(top)); row < static_cast<int>(std::ceil(bottom)); ++row)
        for (int col = static_cast<int>(std::floor(left)); col < static_cast<int>(std::ceil(right)); ++col) {
            const float fx = (static_cast<float>(col) + 0.5f - left) / (right - left);
            const float fy = (static_cast<float>(row) + 0.5f - top) / (bottom - top);
            const float u = glyph.texelTopLeft.x + fx * (glyph.texelBottomRight.x - glyph.texelTopLeft.x);
            const float v = glyph.texelTopLeft.y + fy * (glyph.texelBottomRight.y - glyph.texelTopLeft.y);
            // The atlas value is turned into a distance from the outline, first in ems, then in
            // pixels by the font size. It is positive outside the glyph; on the outline it is 0,
            // which gives half coverage.
            const float pixelsOutside = (sdf.edge - AtlasValue(u, v)) / sdf.valuePerEm * glyph.fontSize;
            const float coverage = std::clamp(0.5f - pixelsOutside, 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(col, row, color, coverage);
        }
}

void PlotCanvas::Text(std::string_view text, float x, float y, float width, float size, Color color,
                      HorizontalAlignment alignment, FontWeight weight) {
    if (!font.IsLoaded()) return;
    TextSettings settings;
    settings.fontSize = size;
    settings.weight = weight;
    settings.horizontal = alignment;
    settings.wordWrap = false;
    layout.SetText(text);
    layout.SetSettings(settings);
    // A box of one line whose top edge is y = 0 in the layout's own space.
    layout.SetRect({x, -2.0f * size, width, 2.0f * size});
    // The layout has to be given its text, settings and box before this call, as the characters
    // read below are its result.
    layout.Update(font);
    for (const TextCharacter& c : layout.Characters())
        if (!c.IsSprite()) DrawGlyph(c, y, color);
}

} // namespace sf::levelreport
