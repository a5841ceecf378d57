#include "engine/text/SdfRasterizer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace sf::test {
namespace {

// A 10 × 10 pixel square standing on the baseline, wound like a glyph contour.
struct Square {
    std::vector<OutlineSegment> segments{
        {{0, 0}, {0, 10}}, {{0, 10}, {10, 10}}, {{10, 10}, {10, 0}}, {{10, 0}, {0, 0}}};
    std::vector<uint8_t> coverage = std::vector<uint8_t>(100, 255);
    CoverageBitmap Bitmap() const { return {coverage.data(), 10, 10, 10, 0, 10}; }
};

constexpr int kSpread = 4;

int Expected(float signedDistance) {
    const float clamped = std::fmax(-kSpread, std::fmin(kSpread, signedDistance));
    return static_cast<int>(std::lround(127.5f + clamped * 127.5f / kSpread));
}

int At(const SdfBitmap& field, int x, int y) {
    return field.texels[static_cast<size_t>(y * field.width + x)];
}

TEST(SdfRasterizerTest, TexelsHoldTheSignedDistanceToTheOutline) {
    const Square square;
    SdfRasterizer rasterizer;
    SdfBitmap field;
    rasterizer.Build(square.segments, square.Bitmap(), kSpread, field);

    ASSERT_EQ(field.width, 10 + 2 * kSpread);
    ASSERT_EQ(field.height, 10 + 2 * kSpread);
    EXPECT_EQ(field.left, -kSpread);
    EXPECT_EQ(field.top, 10 + kSpread);
    // Texel (x, y) has its centre at (left + x + 0.5, top - y - 0.5).
    struct Probe {
        int x, y;
        float distance; // inside positive
    };
    const Probe probes[] = {
        {kSpread, kSpread + 5, 0.5f},                            // just inside the left edge
        {kSpread - 1, kSpread + 5, -0.5f},                       // just outside it
        {kSpread + 5, kSpread + 5, 4.5f},                        // deep inside: saturates
        {kSpread + 5, kSpread + 9, 0.5f},                        // just above the baseline, inside
        {kSpread - 2, kSpread - 2, -std::sqrt(2 * 1.5f * 1.5f)}, // off the top-left corner
        {0, 0, -5.0f},                                           // the far corner: saturates outside
    };
    for (const Probe& p : probes)
        EXPECT_NEAR(At(field, p.x, p.y), Expected(p.distance), 1) << "texel " << p.x << "," << p.y;
}

TEST(SdfRasterizerTest, NoOutlineGivesAnEmptyField) {
    SdfRasterizer rasterizer;
    SdfBitmap field;
    field.width = 3;
    rasterizer.Build({}, CoverageBitmap{}, kSpread, field);
    EXPECT_EQ(field.width, 0);
    EXPECT_EQ(field.height, 0);
    EXPECT_TRUE(field.texels.empty());
}

} // namespace
} // namespace sf::test
