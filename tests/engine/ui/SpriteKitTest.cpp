/*
 * Checks the sprite kit through its static functions, which all tests here share, so an inline
 * table or sprite set in one test is not undone by it. Lookups by name or inline index yield a
 * Sprite: an atlas image plus a pixel rectangle and borders. The tests compare those rectangles
 * with each other and read the atlas texels beneath them. The last test adds sprites and compares
 * lookups made before and after the atlas grows.
 */
#include "engine/ui/SpriteKit.h"
#include "engine/ui/SpritePainter.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <string>

namespace sf::ui::test {
namespace {

// Counts the opaque and the partly covered pixels of a sprite.
struct Coverage {
    int opaque = 0, edge = 0;
};
// Walks the sprite's rectangle in atlas coordinates, right and bottom edges excluded. Pixels with
// alpha 0 count in neither total.
Coverage Measure(const Sprite& s) {
    Coverage c;
    for (int y = s.y; y < s.y + s.height; ++y)
        for (int x = s.x; x < s.x + s.width; ++x) {
            const std::uint8_t a = s.image->At(x, y)[3];
            if (a == 255)
                ++c.opaque;
            else if (a > 0)
                ++c.edge;
        }
    return c;
}

TEST(UiSpriteKitTest, EverySpriteIsPaintedAntiAliasedInsideItsOwnPlace) {
    SpriteKit::Create();
    const sf::Image& atlas = SpriteKit::atlas();
    ASSERT_TRUE(atlas.IsValid());
    // Measure reads alpha as the fourth channel, so a mismatch must end the test before any pixel
    // is read.
    ASSERT_EQ(atlas.channels, 4);
    for (std::string_view name : SpriteKit::names()) {
        SCOPED_TRACE(std::string(name));
        const Sprite s = SpriteKit::Get(name);
        ASSERT_TRUE(s.IsValid());
        EXPECT_EQ(s.image, &atlas);
        EXPECT_LE(s.x + s.width, atlas.width);
        EXPECT_LE(s.y + s.height, atlas.height);
        const Coverage c = Measure(s);
        // Over about 2% of the area must be touched: a 64 × 64 sprite gives 4096 / 50 = 81, so it
        // needs at least 82 pixels.
        EXPECT_GT(c.opaque + c.edge, s.width * s.height / 50); // something is drawn
        if (name != "white") {
            EXPECT_GT(c.edge, 0); // with soft edges
        }
    }
    // No two sprites overlap.
    for (std::string_view a : SpriteKit::names())
        for (std::string_view b : SpriteKit::names()) {
            // Name order skips a sprite against itself and takes each pair once.
            if (a >= b) continue;
            const Sprite p = SpriteKit::Get(a), q = SpriteKit::Get(b);
            // Sharing an edge is allowed: x 0 with width 10 and a neighbour at x 10 count as
            // apart.
            const bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y ||
                               q.y + q.height <= p.y;
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
}

TEST(UiSpriteKitTest, PanelsCarryNineSliceBordersAndIconsNone) {
    const Sprite panel = SpriteKit::Get("panel");
    EXPECT_GT(panel.borderLeft, 0);
    EXPECT_EQ(panel.borderLeft, panel.borderRight);
    // Strictly less, so at least one column is left between the borders to stretch.
    EXPECT_LT(panel.borderLeft + panel.borderRight, panel.width);
    const Sprite button = SpriteKit::Get("button");
    EXPECT_GT(button.borderBottom, button.borderTop); // the lip
    EXPECT_EQ(SpriteKit::Get("star").borderLeft, 0);
    // The middle of a stretched panel is flat white, so the centre slice may stretch freely.
    const std::uint8_t* centre = panel.image->At(panel.x + panel.width / 2, panel.y + panel.height / 2);
    EXPECT_EQ(centre[3], 255);
    EXPECT_EQ(centre[0], 255);
}

TEST(UiSpriteKitTest, InlineSpritesFollowTheTableAndUnknownNamesFallBackOnce) {
    static constexpr std::string_view kTable[] = {"heart", "lock", "star"};
    SpriteKit::SetInline(kTable);
    ASSERT_EQ(SpriteKit::inlineNames().size(), 3u);
    EXPECT_EQ(SpriteKit::inlineNames()[0], "heart");
    for (int i = 0; i < static_cast<int>(SpriteKit::inlineNames().size()); ++i) {
        const Sprite s = SpriteKit::Inline(i);
        const Sprite named = SpriteKit::Get(SpriteKit::inlineNames()[static_cast<size_t>(i)]);
        EXPECT_TRUE(s.IsValid());
        // The corner is enough to identify a sprite, as no two overlap in the atlas.
        EXPECT_EQ(s.x, named.x);
        EXPECT_EQ(s.y, named.y);
    }
    EXPECT_FALSE(SpriteKit::Inline(-1).IsValid());
    EXPECT_FALSE(SpriteKit::Inline(999).IsValid());

    int warnings = 0;
    Log::SetConsole(false);
    // The listener holds a reference to the local counter, so it must be removed before this test
    // returns.
    Log::SetListener(
        [&warnings](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    EXPECT_FALSE(SpriteKit::Get("dragon").IsValid());
    EXPECT_FALSE(SpriteKit::Get("dragon").IsValid());
    EXPECT_FALSE(SpriteKit::Has("dragon"));
    Log::SetListener({});
    Log::SetConsole(true);
    // Two failed Gets and one Has give a single warning: the second Get of the same name stays
    // quiet.
    EXPECT_EQ(warnings, 1);
}

void PaintSolid(SpritePainter& p) { p.Clear(Colors::white); }

TEST(UiSpriteKitTest, SpritesAddedLaterKeepEveryEarlierOneInPlaceAndRefuseATakenName) {
    const Sprite star = SpriteKit::Get("star");
    // The alpha is copied out now, because Add changes the atlas that this pointer leads into.
    const std::uint8_t starTexel = star.image->At(star.x + star.width / 2, star.y + star.height / 2)[3];
    const int heightBefore = SpriteKit::atlas().height;
    // Enough tall sprites to need more shelves than the atlas holds.
    static constexpr SpriteRecipe kTall[] = {
        {"tall a", 900, 400, 0, 0, Colors::white, PaintSolid},
        {"tall b", 900, 400, 0, 0, Colors::white, PaintSolid},
        {"star", 8, 8, 0, 0, Colors::white, PaintSolid},
    };
    Log::SetConsole(false);
    SpriteKit::Add(kTall);
    Log::SetConsole(true);

    const Sprite again = SpriteKit::Get("star");
    EXPECT_EQ(again.x, star.x);
    EXPECT_EQ(again.y, star.y);
    // Had the later recipe won, the width would be 8.
    EXPECT_EQ(again.width, star.width); // the kit's own star, not the later one of that name
    EXPECT_EQ(again.image->At(again.x + again.width / 2, again.y + again.height / 2)[3], starTexel);
    EXPECT_GT(SpriteKit::atlas().height, heightBefore);
    for (std::string_view name : {"tall a", "tall b"}) {
        const Sprite s = SpriteKit::Get(name);
        ASSERT_TRUE(s.IsValid()) << name;
        EXPECT_LE(s.y + s.height, SpriteKit::atlas().height) << name;
        // PaintSolid fills the whole sprite, so a texel just inside the corner must be opaque
        // after the growth.
        EXPECT_EQ(s.image->At(s.x + 1, s.y + 1)[3], 255) << name;
    }
}

} // namespace
} // namespace sf::ui::test
