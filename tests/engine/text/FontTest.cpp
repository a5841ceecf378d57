/*
 * Checks the way from a font family name to drawable glyphs: the locator turns family and weight
 * into a file path, Load opens the faces, and GetGlyph returns measurements together with a
 * rectangle in the font's atlas. Many tests share the font from GameFont, so its atlas may already
 * hold glyphs from earlier ones; tests that need a broken, partial or tiny font load their own.
 * Where a failure is expected, a LogRecorder is created first to catch the messages.
 */
#include "TextTestSupport.h"
#include "engine/text/FontLocator.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace sf::test {
namespace {

TEST(FontLocatorTest, FindsDejaVuSansRegularAndBold) {
    const FontLocator locator;
    ASSERT_TRUE(locator.IsValid());
    const std::string regular = locator.Find(kDefaultFontFamily, FontWeight::Regular);
    const std::string bold = locator.Find(kDefaultFontFamily, FontWeight::Bold);
    ASSERT_FALSE(regular.empty());
    ASSERT_FALSE(bold.empty());
    EXPECT_NE(regular, bold);
    EXPECT_TRUE(std::filesystem::is_regular_file(regular));
    EXPECT_TRUE(std::filesystem::is_regular_file(bold));
    // Only the file name is searched, so a directory called DejaVuSans cannot satisfy the check.
    EXPECT_NE(std::filesystem::path(regular).filename().string().find("DejaVuSans"), std::string::npos);
    EXPECT_NE(std::filesystem::path(bold).filename().string().find("Bold"), std::string::npos);
}

TEST(FontLocatorTest, AMissingFamilyIsReportedNotReplacedByFontconfigsNearestFont) {
    const LogRecorder log;
    const FontLocator locator;
    EXPECT_EQ(locator.Find("Stickforge Missing Sans", FontWeight::Regular), "");
    EXPECT_TRUE(log.Saw(LogLevel::Error, "Stickforge Missing Sans regular is not installed"));
}

TEST(FontTest, TheDefaultFontHasBothFacesAndSaneMetrics) {
    Font& font = GameFont();
    ASSERT_TRUE(font.IsLoaded());
    EXPECT_TRUE(font.HasBold());
    for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        const FaceMetrics& m = font.Metrics(weight);
        EXPECT_GT(m.ascender, 0.5f);
        EXPECT_LT(m.descender, 0.0f);
        // The descender is negative, below the baseline, so subtracting it adds its depth: 0.9 and
        // -0.2 would need a line height of at least 1.1.
        EXPECT_GE(m.lineHeight, m.ascender - m.descender);
        EXPECT_GT(m.capHeight, 0.5f);
        EXPECT_LT(m.capHeight, m.ascender);
    }
}

TEST(FontTest, AdvancesKerningAndBoldDifferAsTheFontSays) {
    Font& font = GameFont();
    const Glyph& w = font.GetGlyph('W', FontWeight::Regular);
    const Glyph& i = font.GetGlyph('i', FontWeight::Regular);
    EXPECT_GT(w.advance, 2.0f * i.advance);
    EXPECT_GT(font.GetGlyph('a', FontWeight::Bold).advance, font.GetGlyph('a', FontWeight::Regular).advance);
    // Negative kerning pulls the pair together, as the slopes of A and V allow; two upright H
    // stems need no correction.
    EXPECT_LT(font.Kerning(FontWeight::Regular, font.GetGlyph('A', FontWeight::Regular),
                           font.GetGlyph('V', FontWeight::Regular)),
              0.0f);
    EXPECT_EQ(font.Kerning(FontWeight::Regular, font.GetGlyph('H', FontWeight::Regular),
                           font.GetGlyph('H', FontWeight::Regular)),
              0.0f);
}

// The field's ink, mapped back through the glyph's quad, must land where the metrics put the glyph:
// an 'H' stands on the baseline, reaches the cap height and stays within its advance.
TEST(FontTest, GlyphFieldsLineUpWithTheMetrics) {
    Font& font = GameFont();
    const Glyph& h = font.GetGlyph('H', FontWeight::Bold);
    ASSERT_FALSE(h.texels.IsEmpty());
    const GlyphAtlas& atlas = font.Atlas();
    // The width of one texel in the units of the glyph's quad. The next check confirms that the
    // height gives the same size, so one factor serves both axes below.
    const float texelEm = (h.right - h.left) / static_cast<float>(h.texels.width);
    EXPECT_NEAR((h.top - h.bottom) / static_cast<float>(h.texels.height), texelEm, 1e-5f);
    // The limits start inside out, so the first ink texel sets all four, and a field without ink
    // fails the checks that follow.
    float inkLeft = 1e9f, inkRight = -1e9f, inkBottom = 1e9f, inkTop = -1e9f;
    for (int y = 0; y < h.texels.height; ++y) {
        for (int x = 0; x < h.texels.width; ++x) {
            const uint8_t value = atlas.Texels()[(h.texels.y + y) * atlas.Width() + h.texels.x + x];
            // Half of the byte range marks the outline, so values from 128 up count as ink.
            if (value < 128) continue;
            const float ex = h.left + (static_cast<float>(x) + 0.5f) * texelEm;
            // Atlas rows run downwards while the glyph's y runs upwards, hence the subtraction
            // from the top. The added 0.5 takes the middle of the texel.
            const float ey = h.top - (static_cast<float>(y) + 0.5f) * texelEm;
            inkLeft = std::min(inkLeft, ex);
            inkRight = std::max(inkRight, ex);
            inkBottom = std::min(inkBottom, ey);
            inkTop = std::max(inkTop, ey);
        }
    }
    const FaceMetrics& m = font.Metrics(FontWeight::Bold);
    // Texel centres lie a little inside the true outline, so one texel of error is allowed.
    EXPECT_NEAR(inkBottom, 0.0f, texelEm);
    EXPECT_NEAR(inkTop, m.capHeight, texelEm);
    EXPECT_GT(inkLeft, 0.0f);
    EXPECT_LT(inkRight, h.advance);
    EXPECT_GT(inkRight - inkLeft, 0.5f * h.advance);
    // Far from the outline the field is empty: the quad's border texels are all outside.
    for (int x = 0; x < h.texels.width; ++x)
        ASSERT_LT(atlas.Texels()[h.texels.y * atlas.Width() + h.texels.x + x], 32);
}

TEST(FontTest, GlyphsAreRasterisedOnFirstUseOnly) {
    Font& font = GameFont();
    const uint64_t before = font.Atlas().Version();
    const Glyph& first = font.GetGlyph(0x00C6, FontWeight::Regular); // Æ, which no other test draws
    EXPECT_GT(font.Atlas().Version(), before);
    const uint64_t after = font.Atlas().Version();
    const Glyph& again = font.GetGlyph(0x00C6, FontWeight::Regular);
    // The same address shows that the stored glyph was returned, and the unchanged version shows
    // that no texel was written again.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(font.Atlas().Version(), after);
}

TEST(FontTest, SpacesTakeRoomButNoAtlasSpace) {
    const Glyph& space = GameFont().GetGlyph(' ', FontWeight::Regular);
    EXPECT_GT(space.advance, 0.0f);
    EXPECT_TRUE(space.texels.IsEmpty());
    EXPECT_EQ(space.left, space.right);
}

TEST(FontTest, ACodePointTheFontLacksGivesItsMissingGlyphBox) {
    const Glyph& missing = GameFont().GetGlyph(0xE000, FontWeight::Regular); // private use
    // Index 0 is the slot that TrueType and OpenType fonts reserve for the missing glyph.
    EXPECT_EQ(missing.index, 0u);
    EXPECT_GT(missing.advance, 0.0f);
    EXPECT_FALSE(missing.texels.IsEmpty());
}

TEST(FontTest, AMissingFontFileGivesPlaceholderGlyphsThatDrawNothing) {
    const LogRecorder log;
    Font font;
    FontDef def;
    def.regularPath = "/nonexistent/Missing.ttf";
    EXPECT_FALSE(font.Load(def));
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_TRUE(log.Saw(LogLevel::Error, "/nonexistent/Missing.ttf"));
    const Glyph& a = font.GetGlyph('a', FontWeight::Bold);
    // Even without a loaded face a glyph keeps an advance and a width, so text can still be laid
    // out; only its texels are empty.
    EXPECT_GT(a.advance, 0.0f);
    EXPECT_GT(a.right, a.left);
    EXPECT_TRUE(a.texels.IsEmpty());
    EXPECT_GT(font.Metrics(FontWeight::Regular).ascender, 0.0f);
}

TEST(FontTest, AFileThatIsNotAFontFailsToLoad) {
    const LogRecorder log;
    Font font;
    FontDef def;
    // This file exists, so it is the parsing that fails, not the opening. SF_SOURCE_DIR must be a
    // string literal for the two parts to join.
    def.regularPath = SF_SOURCE_DIR "/CMakeLists.txt";
    EXPECT_FALSE(font.Load(def));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(FontTest, WithoutABoldFaceBoldTextUsesTheRegularOne) {
    const LogRecorder log;
    const FontLocator locator;
    Font font;
    FontDef def;
    def.regularPath = locator.Find(kDefaultFontFamily, FontWeight::Regular);
    def.boldPath = "/nonexistent/Bold.ttf";
    // A missing bold face costs only a warning: loading succeeds, and both weights then return the
    // very same glyph object.
    ASSERT_TRUE(font.Load(def));
    EXPECT_FALSE(font.HasBold());
    EXPECT_TRUE(log.Saw(LogLevel::Warning, "no bold face"));
    EXPECT_EQ(&font.GetGlyph('a', FontWeight::Bold), &font.GetGlyph('a', FontWeight::Regular));
}

TEST(FontTest, AFullAtlasIsReportedOnceAndItsGlyphsStillTakeRoom) {
    const LogRecorder log;
    const FontLocator locator;
    Font font;
    FontDef def;
    def.regularPath = locator.Find(kDefaultFontFamily, FontWeight::Regular);
    // Starts at 128 × 128 and may grow to 256 × 256 at most, which is too small for the 58
    // characters requested below.
    def.atlas = {128, 128, 256, 256, 1};
    ASSERT_TRUE(font.Load(def));
    int drawn = 0, undrawn = 0;
    // The loop goes on after the first glyph that finds no room, so later failures would show up
    // as further errors in the log.
    for (char32_t c = 'A'; c <= 'z'; ++c) {
        const Glyph& g = font.GetGlyph(c, FontWeight::Regular);
        EXPECT_GT(g.advance, 0.0f);
        (g.texels.IsEmpty() ? undrawn : drawn)++;
    }
    EXPECT_GT(drawn, 0);
    EXPECT_GT(undrawn, 0);
    EXPECT_EQ(font.Atlas().Width(), 256);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Saw(LogLevel::Error, "atlas is full"));
}

TEST(FontTest, SdfRangeMatchesTheFieldsReach) {
    const SdfRange range = GameFont().Sdf();
    EXPECT_FLOAT_EQ(range.edge, 0.5f);
    // Distance is positive outside the outline: the value falls to 0 at the far outside limit, is
    // 0.5 on the outline and reaches 1 at the inside limit.
    EXPECT_NEAR(range.ValueAt(range.maxDistance), 0.0f, 1e-5f);
    EXPECT_NEAR(range.ValueAt(-range.maxDistance), 1.0f, 1e-5f);
}

} // namespace
} // namespace sf::test
