/*
 * Rasterises signed distance functions into a rectangle of an RGBA picture. Fill measures the
 * distance at pixel centres, turns it into coverage and passes the shaded colour to Blend, which
 * composites it over the pixel already there. Shapes therefore stack in call order, and Clear,
 * which overwrites instead of blending, belongs before the first Fill. The static distance
 * functions keep no state.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sf::ui {
namespace {

// Clamping comes before scaling, so a colour outside 0..1 saturates instead of wrapping round in
// the byte; 0.5 scales to 127.5 and is stored as 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
float FromByte(std::uint8_t b) {
    return static_cast<float>(b) / 255.0f;
}

} // namespace

// The picture is held by reference: it must outlive the painter and keep holding the region while
// painting goes on.
SpritePainter::SpritePainter(sf::Image& image, int x, int y, int width, int height)
    : target(image), regionX(x), regionY(y), regionWidth(width), regionHeight(height) {
    assert(image.channels == 4 && "sprites are painted into RGBA pictures");
    assert(x >= 0 && y >= 0 && x + width <= image.width && y + height <= image.height &&
           "region outside the picture");
}

void SpritePainter::Clear(const Color& background) {
    const std::uint8_t bytes[4] = {ToByte(background.r), ToByte(background.g), ToByte(background.b),
                                   ToByte(background.a)};
    for (int py = 0; py < regionHeight; ++py)
        for (int px = 0; px < regionWidth; ++px)
            std::copy(bytes, bytes + 4, target.At(regionX + px, regionY + py));
}

void SpritePainter::Fill(const Distance& shape, const Color& color) {
    Fill(shape, [&color](Vec2) { return color; });
}

void SpritePainter::Fill(const Distance& shape, const Shader& shader) {
    // Blocks whose centre lies farther out than their half diagonal plus the edge ramp hold no
    // coverage; the distance functions never overstate, so skipping them is exact.
    constexpr int kBlock = 8;
    // 0.7072 is just over half the square root of 2, so for a block of 8 the limit is about 6.16
    // pixels. Blocks cut short by the region's edge have a smaller diagonal, so the same limit
    // still covers them.
    const float skip = static_cast<float>(kBlock) * 0.7072f + 0.5f;
    for (int by = 0; by < regionHeight; by += kBlock) {
        for (int bx = 0; bx < regionWidth; bx += kBlock) {
            const int endX = std::min(bx + kBlock, regionWidth), endY = std::min(by + kBlock, regionHeight);
            // The centre is taken from the clipped block and flipped to y up: in a region 16 high,
            // rows 0 to 8 have their centre at y = 12.
            const Vec2 blockCentre{static_cast<float>(bx + endX) * 0.5f,
                                   static_cast<float>(regionHeight) - static_cast<float>(by + endY) * 0.5f};
            if (shape(blockCentre) > skip) continue;
            for (int py = by; py < endY; ++py) {
                for (int px = bx; px < endX; ++px) {
                    // Row 0 is the top of the picture; shapes are described with y up.
                    const Vec2 p{static_cast<float>(px) + 0.5f, static_cast<float>(regionHeight - py) - 0.5f};
                    // A pixel centre on the edge gets 0.5, one half a pixel or more inside gets 1,
                    // and one half a pixel or more outside gets 0.
                    const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
                    if (coverage > 0.0f) Blend(px, py, shader(p), coverage);
                }
            }
        }
    }
}

void SpritePainter::Blend(int px, int py, const Color& color, float coverage) noexcept {
    std::uint8_t* pixel = target.At(regionX + px, regionY + py);
    const float sa = color.a * coverage;
    const float da = FromByte(pixel[3]);
    const float outA = sa + da * (1.0f - sa);
    // Nothing visible results, so the background colour stays as Clear left it and the division
    // below never meets zero.
    if (outA <= 0.0f) return;
    const float src[3] = {color.r, color.g, color.b};
    for (int i = 0; i < 3; ++i) {
        const float d = FromByte(pixel[i]);
        pixel[i] = ToByte((src[i] * sa + d * da * (1.0f - sa)) / outA);
    }
    pixel[3] = ToByte(outA);
}

float SpritePainter::Circle(Vec2 p, Vec2 centre, float radius) noexcept {
    return glm::length(p - centre) - radius;
}

// The band reaches halfWidth to both sides of the radius: radius 10 with halfWidth 2 covers 8 to
// 12.
float SpritePainter::Ring(Vec2 p, Vec2 centre, float radius, float halfWidth) noexcept {
    return std::abs(glm::length(p - centre) - radius) - halfWidth;
}

// Symmetry folds the point into one quadrant, where it is measured against the box shrunk by the
// corner radius. The length term counts outside that inner box, the min term inside it;
// subtracting the radius grows the box back with round corners. The radius should not exceed the
// smaller half size.
float SpritePainter::RoundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius) noexcept {
    const Vec2 q = glm::abs(p - centre) - halfSize + Vec2(cornerRadius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float SpritePainter::Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) noexcept {
    const Vec2 pa = p - a, ba = b - a;
    // Position of the nearest point along the segment; the clamp holds it at the ends, which makes
    // the round caps. The two ends must differ, as their squared distance is the divisor.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

float SpritePainter::Polygon(Vec2 p, std::span<const Vec2> points) noexcept {
    // Distance to the nearest edge, signed by the crossing-number test.
    float d2 = glm::dot(p - points[0], p - points[0]);
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 e = points[j] - points[i];
        const Vec2 w = p - points[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d2 = std::min(d2, glm::dot(b, b));
        // One end counts as above only when strictly higher, so a corner level with the point is
        // not counted twice, and a horizontal edge never crosses, which keeps the division below
        // away from zero.
        const bool crosses = (points[i].y > p.y) != (points[j].y > p.y);
        if (crosses && p.x < (points[j].x - points[i].x) * (p.y - points[i].y) / (points[j].y - points[i].y) +
                                 points[i].x)
            inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d2);
}

} // namespace sf::ui
