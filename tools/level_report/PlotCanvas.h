#pragma once
// A picture to draw a chart on with the CPU alone: filled rectangles, straight lines and text in
// the game's own font, blended over what is there. Pixel coordinates from the top-left corner.

#include "engine/core/Color.h"
#include "engine/core/Image.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

#include <string_view>

namespace sf::levelreport {

class PlotCanvas {
public:
    PlotCanvas(int width, int height, Color background);

    // False when the font could not be opened: text then draws nothing.
    [[nodiscard]] bool hasFont() const { return font.IsLoaded(); }
    [[nodiscard]] const Image& image() const noexcept { return picture; }

    void FillRect(float x, float y, float width, float height, Color color);
    // A line `thickness` pixels wide.
    void Line(Vec2 from, Vec2 to, float thickness, Color color);
    // Text of `size` pixels per em in the box that starts at (x, y), aligned inside it.
    void Text(std::string_view text, float x, float y, float width, float size, Color color,
              HorizontalAlignment alignment = HorizontalAlignment::Left,
              FontWeight weight = FontWeight::Regular);

private:
    void Blend(int x, int y, Color color, float coverage);
    [[nodiscard]] float AtlasValue(float u, float v) const; // bilinear, texels
    void DrawGlyph(const TextCharacter& glyph, float boxTop, Color color);

    Image picture;
    Font font;
    TextLayout layout;
};

} // namespace sf::levelreport
