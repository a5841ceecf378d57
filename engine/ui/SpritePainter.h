#pragma once
// Paints anti-aliased shapes into a region of an RGBA picture: the program's own sprites, so no art
// files ship. A shape is a signed distance function in the region's pixels (origin at its lower-left
// corner, y up, negative inside); coverage ramps over one pixel across the edge. Painting happens
// at start, never in the frame path.

#include "engine/core/Color.h"
#include "engine/core/Image.h"
#include "engine/core/Math.h"

#include <functional>
#include <span>

namespace sf::ui {

class SpritePainter {
public:
    using Distance = std::function<float(Vec2)>;
    using Shader = std::function<Color(Vec2)>;

    // `image` must be RGBA and hold the region.
    SpritePainter(sf::Image& image, int x, int y, int width, int height);

    [[nodiscard]] Vec2 size() const noexcept {
        return {static_cast<float>(regionWidth), static_cast<float>(regionHeight)};
    }
    [[nodiscard]] Vec2 center() const noexcept { return size() * 0.5f; }

    // Sets every pixel. A transparent background in the shapes' own colour keeps filtered edges
    // from darkening.
    void Clear(const Color& background);
    // Draws the shape over what is there (straight alpha, source over).
    void Fill(const Distance& shape, const Color& color);
    void Fill(const Distance& shape, const Shader& shader);

    // Distance functions, exact (or a close bound) so the edge ramp is even.
    [[nodiscard]] static float Circle(Vec2 p, Vec2 centre, float radius) noexcept;
    [[nodiscard]] static float Ring(Vec2 p, Vec2 centre, float radius, float halfWidth) noexcept;
    [[nodiscard]] static float RoundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius) noexcept;
    [[nodiscard]] static float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) noexcept;
    // A simple polygon in either winding.
    [[nodiscard]] static float Polygon(Vec2 p, std::span<const Vec2> points) noexcept;

private:
    void Blend(int px, int py, const Color& color, float coverage) noexcept;

    sf::Image& target;
    int regionX, regionY, regionWidth, regionHeight;
};

} // namespace sf::ui
