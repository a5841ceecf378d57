/*
 * Checks the packing of glyph blocks into one growing texture. Allocate reserves a padded
 * rectangle, enlarging the atlas up to its maximum when needed, and Write fills it with texels.
 * The version and the dirty rectangle follow texel changes, not reservations, until MarkUploaded
 * clears the rectangle. The five settings are the starting width and height, the largest width and
 * height, and the padding.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace sf::test {
namespace {

// Glyph-like blocks: heights vary a little within a font size and a lot between sizes.
std::vector<AtlasRect> FillUntilFull(GlyphAtlas& atlas, int maxBlocks) {
    std::vector<AtlasRect> rects;
    // A fixed seed makes every run pack the same blocks. Widths come out as 6 to 35 and heights as
    // 10 to 35.
    uint32_t state = 12345;
    for (int i = 0; i < maxBlocks; ++i) {
        state = state * 1664525u + 1013904223u;
        const int width = 6 + static_cast<int>((state >> 8) % 30);
        const int height = 10 + static_cast<int>((state >> 16) % 26);
        auto rect = atlas.Allocate(width, height);
        if (!rect) break;
        EXPECT_EQ(rect->width, width);
        EXPECT_EQ(rect->height, height);
        rects.push_back(*rect);
    }
    return rects;
}

bool SeparatedBy(const AtlasRect& a, const AtlasRect& b, int gap) {
    // A gap along one axis is enough. With a at x = 1, 10 wide, and a gap of 1, b may start at x =
    // 12, leaving column 11 empty.
    return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y ||
           b.y + b.height + gap <= a.y;
}

TEST(GlyphAtlasTest, BlocksNeverOverlapAndKeepTheirPaddingAsTheAtlasGrows) {
    GlyphAtlas atlas({64, 64, 256, 256, 1});
    const std::vector<AtlasRect> rects = FillUntilFull(atlas, 10000);
    ASSERT_GT(rects.size(), 20u);
    EXPECT_EQ(atlas.Width(), 256);
    EXPECT_EQ(atlas.Height(), 256);
    for (size_t i = 0; i < rects.size(); ++i) {
        const AtlasRect& r = rects[i];
        ASSERT_GE(r.x, 1);
        ASSERT_GE(r.y, 1); // row and column 0 stay empty
        // The padding also holds at the far edges: in a 256 wide atlas a block may end at 255 at
        // the latest.
        ASSERT_LE(r.x + r.width + 1, atlas.Width());
        ASSERT_LE(r.y + r.height + 1, atlas.Height());
        for (size_t j = i + 1; j < rects.size(); ++j)
            ASSERT_TRUE(SeparatedBy(r, rects[j], 1)) << "blocks " << i << " and " << j;
    }
}

TEST(GlyphAtlasTest, ReportsFullAtItsMaximumSizeAndStaysUsable) {
    GlyphAtlas atlas({64, 64, 128, 128, 1});
    const std::vector<AtlasRect> rects = FillUntilFull(atlas, 10000);
    ASSERT_FALSE(rects.empty());
    const uint64_t version = atlas.Version();
    // Filling stopped at a refused block of at most 35 × 35, so this larger one has to be refused
    // too.
    EXPECT_FALSE(atlas.Allocate(40, 40));
    EXPECT_EQ(atlas.Width(), 128);
    EXPECT_EQ(atlas.Height(), 128);
    EXPECT_EQ(atlas.Version(), version);
    // Smaller blocks can still fill gaps left in the shelves.
    EXPECT_TRUE(atlas.Allocate(2, 2));
}

TEST(GlyphAtlasTest, RejectsBlocksThatCanNeverFit) {
    GlyphAtlas atlas({64, 64, 128, 128, 1});
    // Padding counts on both sides: 128 + 2 and 127 + 2 exceed 128, while the 126 accepted at the
    // end fits exactly.
    EXPECT_FALSE(atlas.Allocate(128, 10));
    EXPECT_FALSE(atlas.Allocate(10, 127));
    EXPECT_FALSE(atlas.Allocate(0, 10));
    EXPECT_FALSE(atlas.Allocate(10, -1));
    EXPECT_EQ(atlas.Width(), 64); // no pointless growth
    EXPECT_TRUE(atlas.Allocate(126, 126));
}

TEST(GlyphAtlasTest, GrowingKeepsEveryTexelWhereItWas) {
    GlyphAtlas atlas({32, 32, 256, 256, 1});
    const auto first = atlas.Allocate(20, 20);
    ASSERT_TRUE(first);
    std::vector<uint8_t> pattern(20 * 20);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<uint8_t>(i * 7 + 1);
    atlas.Write(*first, pattern.data(), 20);

    ASSERT_TRUE(atlas.Allocate(30, 30)); // cannot fit at 32 × 32
    ASSERT_GT(atlas.Width() * atlas.Height(), 32 * 32);
    // Growing may change the row length, so each texel is looked up by x and y with the current
    // width, not by its old offset.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(atlas.Texels()[(first->y + y) * atlas.Width() + first->x + x], pattern[y * 20 + x]);
    EXPECT_EQ(atlas.Texels()[0], 0);
}

TEST(GlyphAtlasTest, DirtyRectangleAndVersionTellTheRendererWhatToUpload) {
    GlyphAtlas atlas({64, 64, 128, 128, 1});
    EXPECT_EQ(atlas.DirtyRect(), (AtlasRect{0, 0, 64, 64})); // a new atlas needs a full upload
    atlas.MarkUploaded();
    EXPECT_TRUE(atlas.DirtyRect().IsEmpty());

    const uint64_t before = atlas.Version();
    const auto a = atlas.Allocate(4, 4), b = atlas.Allocate(4, 8);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(atlas.Version(), before); // allocating alone changes no texel
    // Enough for the larger block, 4 × 8 = 32; the 4 passed to Write is the length of a source
    // row.
    const std::vector<uint8_t> texels(32, 9);
    atlas.Write(*a, texels.data(), 4);
    EXPECT_GT(atlas.Version(), before);
    EXPECT_EQ(atlas.DirtyRect(), *a);
    atlas.Write(*b, texels.data(), 4);
    const AtlasRect both = atlas.DirtyRect();
    EXPECT_LE(both.x, std::min(a->x, b->x));
    EXPECT_GE(both.x + both.width, std::max(a->x + a->width, b->x + b->width));
    EXPECT_GE(both.y + both.height, std::max(a->y + a->height, b->y + b->height));

    atlas.MarkUploaded();
    // Growth makes the whole atlas dirty, since a texture of the old size can't be patched.
    ASSERT_TRUE(atlas.Allocate(100, 100)); // grows
    EXPECT_EQ(atlas.DirtyRect(), (AtlasRect{0, 0, atlas.Width(), atlas.Height()}));
}

TEST(GlyphAtlasTest, ResetEmptiesTheAtlasAndTheVersionKeepsRising) {
    GlyphAtlas atlas({64, 64, 128, 128, 1});
    const auto rect = atlas.Allocate(10, 10);
    const std::vector<uint8_t> texels(100, 200);
    atlas.Write(*rect, texels.data(), 10);
    const uint64_t version = atlas.Version();
    atlas.Reset({32, 32, 64, 64, 1});
    // If the version started over, a renderer comparing it with the last one it uploaded could
    // miss the reset.
    EXPECT_GT(atlas.Version(), version);
    EXPECT_EQ(atlas.Width(), 32);
    for (int i = 0; i < 32 * 32; ++i)
        ASSERT_EQ(atlas.Texels()[i], 0);
    EXPECT_EQ(atlas.Allocate(10, 10), rect); // packing starts over
}

} // namespace
} // namespace sf::test
