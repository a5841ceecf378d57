/*
 * Computes a glyph's distance field by brute force: each outline segment lowers the distance of
 * the texels near it, and a second pass adds the sign and packs the result into bytes. Distance
 * comes from the segments, the sign from the coverage raster, so both must describe the same
 * outline at the same scale and origin. The scratch buffer is a member, so one rasterizer cannot
 * serve two threads at once.
 */
#include "engine/text/SdfRasterizer.h"

#include <algorithm>
#include <cmath>

namespace sf {
namespace {

// The field is wider than the raster, so positions beyond the raster are asked for and count as
// outside.
bool IsInside(const CoverageBitmap& coverage, int x, int y) {
    if (x < 0 || y < 0 || x >= coverage.width || y >= coverage.height) return false;
    return coverage.rows[y * coverage.pitch + x] >= 128;
}

} // namespace

void SdfRasterizer::Build(std::span<const OutlineSegment> segments, const CoverageBitmap& coverage,
                          int spread, SdfBitmap& out) {
    out.texels.clear();
    if (coverage.width <= 0 || coverage.height <= 0 || segments.empty()) {
        out.width = out.height = 0;
        out.left = out.top = 0;
        return;
    }
    out.width = coverage.width + 2 * spread;
    out.height = coverage.height + 2 * spread;
    out.left = coverage.left - spread;
    out.top = coverage.top + spread;
    const float reach = static_cast<float>(spread);
    // Starting at the full reach makes texels that no segment comes near end up at exactly 0 or
    // 255. Squares are kept so that the root is taken once per texel, not once per segment.
    squaredDistances_.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), reach * reach);

    // Each segment lowers the distance of the texels within reach of its bounding box only.
    const float left = static_cast<float>(out.left), top = static_cast<float>(out.top);
    for (const OutlineSegment& segment : segments) {
        const Vec2 d = segment.to - segment.from;
        const float lengthSquared = glm::dot(d, d);
        // A zero-length segment gets t = 0 and so acts as a single point, without a division by
        // zero.
        const float inverse = lengthSquared > 0.0f ? 1.0f / lengthSquared : 0.0f;
        const Vec2 low = glm::min(segment.from, segment.to) - reach;
        const Vec2 high = glm::max(segment.from, segment.to) + reach;
        const int x0 = std::max(0, static_cast<int>(std::floor(low.x - left)));
        const int x1 = std::min(out.width - 1, static_cast<int>(std::ceil(high.x - left)));
        const int y0 = std::max(0, static_cast<int>(std::floor(top - high.y)));
        const int y1 = std::min(out.height - 1, static_cast<int>(std::ceil(top - low.y)));
        for (int y = y0; y <= y1; ++y) {
            // Rows run down while y runs up, and the half texel moves the sample to the texel's
            // centre.
            const float py = top - static_cast<float>(y) - 0.5f;
            float* row = squaredDistances_.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p{left + static_cast<float>(x) + 0.5f, py};
                const float t = std::clamp(glm::dot(p - segment.from, d) * inverse, 0.0f, 1.0f);
                const Vec2 e = segment.from + t * d - p;
                row[x] = std::min(row[x], glm::dot(e, e));
            }
        }
    }

    out.texels.resize(squaredDistances_.size());
    // The spread must be above 0. With 8 the scale is 15.9375, so 2 pixels inside gives 159 and 2
    // pixels outside 96.
    const float scale = 127.5f / reach;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const size_t at =
                static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x);
            float distance = std::sqrt(squaredDistances_[at]);
            if (!IsInside(coverage, x - spread, y - spread)) distance = -distance;
            const long value = std::lround(127.5f + distance * scale);
            out.texels[at] = static_cast<uint8_t>(std::clamp(value, 0L, 255L));
        }
    }
}

} // namespace sf
