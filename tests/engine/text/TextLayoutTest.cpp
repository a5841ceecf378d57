/*
 * Checks where a text layout places characters and lines, how it fits, wraps and truncates them,
 * and when it does the work again. Most tests build a layout with the Layout helper, which sets
 * text, settings and rectangle and then runs one Update against a font. Expected positions are not
 * fixed numbers: PenWidth, Ascent, Descent, Gap and Pitch derive them from the metrics of the same
 * game font. The caching tests at the end keep one layout and call Update on it repeatedly, since
 * its return value tells whether anything was laid out again.
 */
#include "engine/text/TextLayout.h"

#include "AllocationCounter.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace sf::test {
namespace {

constexpr float kSize = 40.0f;
// The y axis points up, so the top edge is y + height = 220 and later lines have smaller
// baselines.
constexpr TextRect kRect{10.0f, 20.0f, 300.0f, 200.0f};
constexpr float kNear = 1e-3f;

TextSettings Settings(float size = kSize) {
    TextSettings settings;
    settings.fontSize = size;
    return settings;
}

// A new layout must report work on its first Update, even for empty text, so that is checked here
// for every caller. The result is returned by value and can be animated or updated further by the
// test.
TextLayout Layout(std::string_view text, const TextSettings& settings = Settings(),
                  const TextRect& rect = kRect, Font& font = GameFont()) {
    TextLayout layout;
    layout.SetText(text);
    layout.SetSettings(settings);
    layout.SetRect(rect);
    EXPECT_TRUE(layout.Update(font));
    return layout;
}

// Pen width of plain text on one line, summed from the font itself.
float PenWidth(std::u32string_view text, float size, FontWeight weight = FontWeight::Regular) {
    // Advances and kerning are summed in ems and scaled once at the end. The pointer to the
    // previous glyph is kept across the next GetGlyph call, so this relies on the font not moving
    // glyphs it has already handed out.
    Font& font = GameFont();
    float width = 0.0f;
    const Glyph* before = nullptr;
    for (char32_t c : text) {
        const Glyph& g = font.GetGlyph(c, weight);
        if (before) width += font.Kerning(weight, *before, g);
        width += g.advance;
        before = &g;
    }
    return width * size;
}

float Ascent(float size) {
    return GameFont().Metrics(FontWeight::Regular).ascender * size;
}
float Descent(float size) {
    return -GameFont().Metrics(FontWeight::Regular).descender * size;
}
// The descender is negative, so adding it takes the depth below the baseline out of the line
// height. With a line height of 1.2, ascender 0.9 and descender -0.2 the gap is 0.1 em, or 4 at
// size 40. Ascent, Descent and Gap together make one Pitch.
float Gap(float size) {
    const FaceMetrics& m = GameFont().Metrics(FontWeight::Regular);
    return (m.lineHeight - m.ascender + m.descender) * size;
}
float Pitch(float size) {
    return GameFont().Metrics(FontWeight::Regular).lineHeight * size;
}

// [SECTION] Alignment

struct AlignCase {
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    float freeWidthBefore; // share of the rectangle's spare width left of the line
    float freeHeightAbove; // share of its spare height above the block
};
void PrintTo(const AlignCase& c, std::ostream* out) {
    *out << "horizontal " << static_cast<int>(c.horizontal) << ", vertical " << static_cast<int>(c.vertical);
}

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

// The free shares say how the spare space is split. At the bottom the whole spare height lies
// above the block, so the expression for the baseline comes down to kRect.y plus Descent; at the
// top it is 220 minus Ascent.
TEST_P(TextAlignment, PlacesTheFirstGlyphAtTheAlignedPen) {
    const AlignCase& c = GetParam();
    TextSettings settings = Settings();
    settings.horizontal = c.horizontal;
    settings.vertical = c.vertical;
    const TextLayout layout = Layout("Hi", settings);
    const auto chars = layout.Characters();
    ASSERT_EQ(chars.size(), 2u);

    const float width = PenWidth(U"Hi", kSize);
    const float blockHeight = Ascent(kSize) + Descent(kSize);
    const float x = kRect.x + c.freeWidthBefore * (kRect.width - width);
    const float baseline =
        kRect.y + kRect.height - c.freeHeightAbove * (kRect.height - blockHeight) - Ascent(kSize);
    EXPECT_NEAR(chars[0].origin.x, x, kNear);
    EXPECT_NEAR(chars[0].origin.y, baseline, kNear);
    // The end of the last advance must also match, which catches a wrong advance or missing
    // kerning that the first glyph alone would not show.
    EXPECT_NEAR(chars[1].origin.x + chars[1].advance, x + width, kNear);
    EXPECT_NEAR(layout.PreferredSize().x, width, kNear);
    EXPECT_NEAR(layout.PreferredSize().y, blockHeight, kNear);
}

using H = HorizontalAlignment;
using V = VerticalAlignment;
INSTANTIATE_TEST_SUITE_P(
    Table, TextAlignment,
    ::testing::Values(AlignCase{H::Left, V::Top, 0.0f, 0.0f}, AlignCase{H::Center, V::Top, 0.5f, 0.0f},
                      AlignCase{H::Right, V::Top, 1.0f, 0.0f}, AlignCase{H::Left, V::Middle, 0.0f, 0.5f},
                      AlignCase{H::Center, V::Middle, 0.5f, 0.5f}, AlignCase{H::Right, V::Middle, 1.0f, 0.5f},
                      AlignCase{H::Left, V::Bottom, 0.0f, 1.0f}, AlignCase{H::Center, V::Bottom, 0.5f, 1.0f},
                      AlignCase{H::Right, V::Bottom, 1.0f, 1.0f}));

// Glyph bounds are stored in ems relative to the pen and scale with the font size, while the atlas
// rectangle is passed on in texels, unscaled.
TEST(TextLayoutTest, GlyphQuadsSitOnTheirOriginAtTheirFontSize) {
    const TextLayout layout = Layout("H");
    const TextCharacter& h = layout.Characters()[0];
    const Glyph& glyph = GameFont().GetGlyph('H', FontWeight::Regular);
    EXPECT_NEAR(h.bottomLeft.x, h.origin.x + glyph.left * kSize, kNear);
    EXPECT_NEAR(h.topRight.y, h.origin.y + glyph.top * kSize, kNear);
    EXPECT_EQ(h.texelTopLeft, Vec2(glyph.texels.x, glyph.texels.y));
    EXPECT_EQ(h.texelBottomRight,
              Vec2(glyph.texels.x + glyph.texels.width, glyph.texels.y + glyph.texels.height));
    EXPECT_FLOAT_EQ(h.fontSize, kSize);
}

// [SECTION] Lines

TEST(TextLayoutTest, WrapsAtSpacesAndDropsTheSpaceItBreaksAt) {
    // The extra unit keeps rounding from pushing "two" onto the next line.
    const float width = PenWidth(U"one two", kSize) + 1.0f;
    TextSettings settings = Settings();
    settings.horizontal = HorizontalAlignment::Center;
    const TextLayout layout = Layout("one two three", settings, {0.0f, 0.0f, width, 500.0f});
    ASSERT_EQ(layout.LineCount(), 2);
    const auto chars = layout.Characters();
    ASSERT_EQ(chars.size(), 11u); // spaces have no quad
    // The first two words give six quads, so index 6 is the t of "three". Its characterIndex is 8
    // because the two spaces are counted although they have no quad.
    const TextCharacter& t = chars[6];
    EXPECT_EQ(t.characterIndex, 8);
    EXPECT_EQ(t.line, 1);
    EXPECT_EQ(chars[5].line, 0);
    // Centred by its own width, the space it broke at not counted.
    EXPECT_NEAR(t.origin.x, 0.5f * (width - PenWidth(U"three", kSize)), kNear);
    EXPECT_NEAR(chars[0].origin.x, 0.5f * (width - PenWidth(U"one two", kSize)), kNear);
    EXPECT_NEAR(chars[0].origin.y - t.origin.y, Pitch(kSize), kNear);
    for (const TextCharacter& c : chars)
        EXPECT_LE(c.origin.x + c.advance, width + kNear);
}

// Three letters fit on a line, so ten make lines of 3, 3, 3 and 1, and each character's line is
// its index divided by 3.
TEST(TextLayoutTest, AWordWiderThanTheLineBreaksInsideAndLosesNothing) {
    const float width = PenWidth(U"WWW", kSize) + 1.0f;
    const TextLayout layout = Layout("WWWWWWWWWW", Settings(), {0.0f, 0.0f, width, 500.0f});
    EXPECT_EQ(layout.LineCount(), 4);
    ASSERT_EQ(layout.Characters().size(), 10u);
    for (const TextCharacter& c : layout.Characters()) {
        EXPECT_EQ(c.line, c.characterIndex / 3);
        EXPECT_LE(c.origin.x + c.advance, width + kNear);
    }
}

TEST(TextLayoutTest, WithoutWrappingTextStaysOnOneLinePastTheRectangle) {
    TextSettings settings = Settings();
    settings.wordWrap = false;
    const TextLayout layout = Layout("one two three", settings, {0.0f, 0.0f, 50.0f, 500.0f});
    EXPECT_EQ(layout.LineCount(), 1);
    EXPECT_NEAR(layout.PreferredSize().x, PenWidth(U"one two three", kSize), kNear);
    EXPECT_GT(layout.Characters().back().origin.x, 50.0f);
}

// The rectangle is only 10 high, yet the preferred height still covers all three lines: one
// ascent, two pitches and one descent.
TEST(TextLayoutTest, PreferredWidthIgnoresWrappingAndHeightCountsTheWrappedLines) {
    const TextLayout layout =
        Layout("one two three", Settings(), {0.0f, 0.0f, PenWidth(U"three", kSize) + 1.0f, 10.0f});
    EXPECT_EQ(layout.LineCount(), 3);
    EXPECT_NEAR(layout.PreferredSize().x, PenWidth(U"one two three", kSize), kNear);
    EXPECT_NEAR(layout.PreferredSize().y, Ascent(kSize) + 2.0f * Pitch(kSize) + Descent(kSize), kNear);
}

// The drop is measured between visible glyphs and the line count is not, so the two can differ:
// "a\n" has two lines but one glyph, which gives a drop of 0.
struct BreakCase {
    const char* text;
    float lineSpacing;
    int lines;
    float secondBaselineDrop; // in line pitches, from the first visible glyph to the last
};
void PrintTo(const BreakCase& c, std::ostream* out) {
    *out << '"' << c.text << "\" spacing " << c.lineSpacing;
}

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, MakeLinesSpacedByTheLineHeight) {
    TextSettings settings = Settings();
    settings.lineSpacing = GetParam().lineSpacing;
    const TextLayout layout = Layout(GetParam().text, settings);
    EXPECT_EQ(layout.LineCount(), GetParam().lines);
    const auto chars = layout.Characters();
    ASSERT_GE(chars.size(), 1u);
    EXPECT_NEAR(chars.front().origin.y - chars.back().origin.y, GetParam().secondBaselineDrop * Pitch(kSize),
                kNear);
    // Line spacing scales the distance between baselines only, so a single line has the same
    // height at any spacing. Two lines at 1.5 add one and a half pitches to ascent plus descent.
    const float height = Ascent(kSize) + Descent(kSize) +
                         static_cast<float>(GetParam().lines - 1) * GetParam().lineSpacing * Pitch(kSize);
    EXPECT_NEAR(layout.PreferredSize().y, height, kNear);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineBreaks,
    ::testing::Values(BreakCase{"a\nb", 1.0f, 2, 1.0f}, BreakCase{"a\nb", 1.5f, 2, 1.5f},
                      BreakCase{"a\n\nb", 1.0f, 3, 2.0f}, // an empty line keeps its height
                      BreakCase{"a\n", 1.0f, 2, 0.0f},    // so does the empty line after a final break
                      BreakCase{"a\r\nb", 1.0f, 2, 1.0f}));

// The first baseline hangs from the top by the ascent of size 13, not by that of the label's size
// 40. The space and the break have no quad, which leaves 8 + 4 = 12 characters.
TEST(TextLayoutTest, ALineIsAsTallAsItsLargestSize) {
    const TextLayout layout = Layout("<size=13>YOUR BEST</size>\n120m");
    const auto chars = layout.Characters();
    ASSERT_EQ(chars.size(), 12u);
    EXPECT_FLOAT_EQ(chars[0].fontSize, 13.0f);
    EXPECT_FLOAT_EQ(chars.back().fontSize, kSize);
    EXPECT_NEAR(chars[0].origin.y, kRect.y + kRect.height - Ascent(13.0f), kNear);
    // The break ends the small line, so the gap to the next one is small too.
    EXPECT_NEAR(chars[0].origin.y - chars.back().origin.y, Descent(13.0f) + Gap(13.0f) + Ascent(kSize),
                kNear);
    // Taking the width of "O" from that of "YO" leaves the advance of Y plus the kerning of the
    // pair, which is the distance between the two origins.
    EXPECT_NEAR(chars[1].origin.x - chars[0].origin.x, PenWidth(U"YO", 13.0f) - PenWidth(U"O", 13.0f), kNear);
}

TEST(TextLayoutTest, TruncateLeavesOutTheLinesThatDoNotFit) {
    TextSettings settings = Settings();
    settings.overflow = TextOverflow::Truncate;
    // The second line needs one pitch more than the first and the third needs two, so with room
    // for 1.5 exactly two lines fit.
    const float height = Ascent(kSize) + Descent(kSize) + 1.5f * Pitch(kSize);
    const TextLayout truncated = Layout("1\n2\n3\n4\n5", settings, {0.0f, 0.0f, 300.0f, height});
    EXPECT_EQ(truncated.LineCount(), 2);
    ASSERT_EQ(truncated.Characters().size(), 2u);
    EXPECT_EQ(truncated.Characters()[1].characterIndex, 2);
    // Truncating changes what is placed, not what the text asks for: the preferred height still
    // counts all five lines.
    EXPECT_NEAR(truncated.PreferredSize().y, Ascent(kSize) + Descent(kSize) + 4.0f * Pitch(kSize), kNear);

    settings.overflow = TextOverflow::Overflow;
    EXPECT_EQ(Layout("1\n2\n3\n4\n5", settings, {0.0f, 0.0f, 300.0f, height}).Characters().size(), 5u);
}

// Covers a size found between the limits, the upper limit when everything fits and the lower limit
// when nothing does. At the lower limit the text keeps size 50 even though 200 letters cannot fit
// the rectangle.
TEST(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    TextSettings settings = Settings();
    settings.autoSize = true;
    settings.minFontSize = 10.0f;
    settings.maxFontSize = 100.0f;
    const TextRect rect{0.0f, 0.0f, 200.0f, 60.0f};
    const TextLayout fitted = Layout("Level complete, well played", settings, rect);
    const float size = fitted.FontSize();
    EXPECT_GT(size, 10.0f);
    EXPECT_LT(size, 100.0f);
    EXPECT_LE(fitted.PreferredSize().y, rect.height + 0.01f);
    for (const TextCharacter& c : fitted.Characters())
        EXPECT_LE(c.origin.x + c.advance, rect.width + 0.01f);

    // Laying the same text out 5 percent larger must overflow the height, which shows that the
    // size found is close to the largest one and not just some size that fits.
    const TextLayout larger = Layout("Level complete, well played", Settings(size * 1.05f), rect);
    EXPECT_GT(larger.PreferredSize().y, rect.height);

    EXPECT_FLOAT_EQ(Layout("Hi", settings, {0.0f, 0.0f, 1000.0f, 1000.0f}).FontSize(), 100.0f);
    settings.minFontSize = 50.0f;
    EXPECT_FLOAT_EQ(Layout(std::string(200, 'x'), settings, rect).FontSize(), 50.0f);
}

// Both letters fit at the maximum, so the label grows from 40 to 80. The factor of 2 applies to
// the size tag as well and turns 20 into 40.
TEST(TextLayoutTest, AutoSizeScalesSizeMarkupAlong) {
    TextSettings settings = Settings(40.0f);
    settings.autoSize = true;
    settings.minFontSize = 10.0f;
    settings.maxFontSize = 80.0f;
    const TextLayout layout = Layout("<size=20>a</size>b", settings, {0.0f, 0.0f, 1000.0f, 1000.0f});
    EXPECT_FLOAT_EQ(layout.Characters()[0].fontSize, 40.0f);
    EXPECT_FLOAT_EQ(layout.Characters()[1].fontSize, 80.0f);
}

// [SECTION] Characters

TEST(TextLayoutTest, CharacterIndicesCountEveryShownCharacterAndSourceIndicesPointAtTheBytes) {
    // The literal is split because a hex escape takes in all hex digits after it, so the 3 would
    // become part of the last byte. The three bytes from 12 to 14 form one character, which puts
    // the 3 at byte 15 but at index 6. The space and the break take indices 1 and 3.
    const TextLayout layout = Layout("<b>a</b> b\nc\xE2\x88\x92"
                                     "3");
    const auto chars = layout.Characters();
    ASSERT_EQ(chars.size(), 5u);
    const int expectedIndex[] = {0, 2, 4, 5, 6};
    const int expectedSource[] = {3, 9, 11, 12, 15};
    const int expectedLine[] = {0, 0, 1, 1, 1};
    for (size_t i = 0; i < chars.size(); ++i) {
        EXPECT_EQ(chars[i].characterIndex, expectedIndex[i]) << i;
        EXPECT_EQ(chars[i].sourceIndex, expectedSource[i]) << i;
        EXPECT_EQ(chars[i].line, expectedLine[i]) << i;
    }
    EXPECT_NEAR(chars[1].origin.x - chars[0].origin.x,
                GameFont().GetGlyph('a', FontWeight::Bold).advance * kSize + PenWidth(U" ", kSize), kNear);
}

// A sprite advances the pen by one em and is centred on half the cap height, so it extends equally
// far above the capitals and below the baseline. Its texel corners run from 0 to 1, unlike those
// of glyphs, which are atlas texels.
TEST(TextLayoutTest, InlineSpritesAreOneEmSquaresLevelWithTheCapitals) {
    const TextLayout layout = Layout("<sprite=0> $12");
    const auto chars = layout.Characters();
    ASSERT_EQ(chars.size(), 4u);
    const TextCharacter& sprite = chars[0];
    EXPECT_TRUE(sprite.IsSprite());
    EXPECT_EQ(sprite.sprite, 0);
    EXPECT_EQ(sprite.sourceIndex, 0);
    EXPECT_NEAR(sprite.topRight.x - sprite.bottomLeft.x, kSize, kNear);
    EXPECT_NEAR(sprite.topRight.y - sprite.bottomLeft.y, kSize, kNear);
    const float capHeight = GameFont().Metrics(FontWeight::Regular).capHeight * kSize;
    EXPECT_NEAR(0.5f * (sprite.bottomLeft.y + sprite.topRight.y), sprite.origin.y + 0.5f * capHeight, kNear);
    EXPECT_EQ(sprite.texelTopLeft, Vec2(0.0f, 0.0f));
    EXPECT_EQ(sprite.texelBottomRight, Vec2(1.0f, 1.0f));
    EXPECT_EQ(chars[1].characterIndex, 2); // the space after the sprite counts
    EXPECT_NEAR(chars[1].origin.x, sprite.origin.x + kSize + PenWidth(U" ", kSize), kNear);
}

// The label's alpha multiplies the alpha from markup: 80 in hex is 128/255, about 0.502, and at a
// label alpha of 0.5 about 0.251 remains. A sprite takes only the alpha and stays white, so the
// label's colour does not tint it.
TEST(TextLayoutTest, MarkupColoursReplaceTheLabelsAndItsAlphaFadesThemAll) {
    TextSettings settings = Settings();
    settings.color = Color(0.2f, 0.4f, 0.6f, 0.5f);
    const TextLayout layout = Layout("<color=red>a</color>b<color=#00FF0080>c</color><sprite=1>", settings);
    const auto chars = layout.Characters();
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0].baseColor, Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(chars[1].baseColor, settings.color);
    EXPECT_NEAR(chars[2].baseColor.a, 0.5f * 128.0f / 255.0f, 1e-5f);
    EXPECT_EQ(chars[3].baseColor, Colors::white.WithAlpha(0.5f));
    for (const TextCharacter& c : chars)
        EXPECT_EQ(c.color, c.baseColor);
}

TEST(TextLayoutTest, KerningPullsPairsTogether) {
    const TextLayout layout = Layout("AV");
    const auto chars = layout.Characters();
    EXPECT_LT(chars[1].origin.x - chars[0].origin.x, chars[0].advance);
}

// Empty text differs from text that ends in a break: it has no line at all, while "a\n" counts
// two.
TEST(TextLayoutTest, EmptyTextHasNoLinesAndNoSize) {
    const TextLayout layout = Layout("");
    EXPECT_TRUE(layout.Characters().empty());
    EXPECT_EQ(layout.LineCount(), 0);
    EXPECT_EQ(layout.PreferredSize(), Vec2(0.0f, 0.0f));
}

TEST(TextLayoutTest, MalformedUtf8ShowsReplacementBoxesNotCrashes) {
    // Split so that the a is not read as another digit of the escape. The bad first byte and the
    // cut-off sequence at the end each become one character, so the a keeps byte offset 1 and the
    // last one has index 2.
    const TextLayout layout = Layout("\xFF"
                                     "a\xE2");
    const auto chars = layout.Characters();
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[1].sourceIndex, 1);
    EXPECT_EQ(chars[2].characterIndex, 2);
}

// Layout must go on with a font whose Load failed, so boxes keep a width and a height and the text
// still has a preferred size. Both texel corners are the same point, so the whole quad samples one
// empty texel.
TEST(TextLayoutTest, AMissingFontStillLaysTextOutWithInvisibleBoxes) {
    const LogRecorder log;
    Font missing;
    FontDef def;
    def.regularPath = "/nonexistent/Missing.ttf";
    ASSERT_FALSE(missing.Load(def));
    TextSettings settings = Settings();
    settings.horizontal = HorizontalAlignment::Center;
    const TextLayout layout = Layout("<b>Hi</b> there", settings, kRect, missing);
    EXPECT_EQ(layout.Characters().size(), 7u);
    EXPECT_EQ(layout.LineCount(), 1);
    EXPECT_GT(layout.PreferredSize().x, 0.0f);
    EXPECT_GT(layout.PreferredSize().y, 0.0f);
    for (const TextCharacter& c : layout.Characters()) {
        EXPECT_GT(c.topRight.x, c.bottomLeft.x);
        EXPECT_EQ(c.texelTopLeft, Vec2(0.5f, 0.5f)); // texel (0, 0) of the atlas is always empty
        EXPECT_EQ(c.texelBottomRight, Vec2(0.5f, 0.5f));
    }
}

// Corners run from bottom left to bottom right, top right and top left. The offset is added after
// scaling and is not scaled itself: a quad from 0 to 10 in x, with offset 3 and scale 2, spans -2
// to 18.
TEST(TextLayoutTest, AnimatedCornersMoveAndScaleAboutTheQuadCentre) {
    TextLayout layout = Layout("H");
    TextCharacter& h = layout.Characters()[0];
    const Vec2 centre = 0.5f * (h.bottomLeft + h.topRight);
    h.offset = {3.0f, 50.0f};
    h.scale = 2.0f;
    Vec2 corners[4];
    h.AnimatedCorners(corners);
    EXPECT_EQ(corners[0], centre + h.offset + (h.bottomLeft - centre) * 2.0f);
    EXPECT_EQ(corners[2], centre + h.offset + (h.topRight - centre) * 2.0f);
    EXPECT_EQ(corners[1], Vec2(corners[2].x, corners[0].y));
    EXPECT_EQ(corners[3], Vec2(corners[0].x, corners[2].y));
}

// [SECTION] Caching

TEST(TextLayoutTest, LaysOutAgainOnlyWhenSomethingChanged) {
    TextLayout layout = Layout("Level 5");
    const uint32_t version = layout.Version();
    EXPECT_FALSE(layout.Update(GameFont()));
    // Setting equal values must not count as a change, so a caller can pass text, settings and
    // rectangle again each frame without losing the animation state held in the characters.
    layout.SetText("Level 5");
    layout.SetSettings(Settings());
    layout.SetRect(kRect);
    EXPECT_FALSE(layout.Update(GameFont()));
    EXPECT_EQ(layout.Version(), version);

    layout.Characters()[0].offset = {0.0f, 50.0f};
    layout.Characters()[0].color = Colors::white;
    EXPECT_FALSE(layout.Update(GameFont()));
    EXPECT_EQ(layout.Characters()[0].offset, Vec2(0.0f, 50.0f)); // animation survives an unchanged frame

    // A real change builds the characters anew, so offsets written by an animation are gone and
    // must be applied again after Update returns true.
    layout.SetRect({0.0f, 0.0f, 100.0f, 100.0f});
    EXPECT_TRUE(layout.Update(GameFont()));
    EXPECT_NE(layout.Version(), version);
    EXPECT_EQ(layout.Characters()[0].offset, Vec2(0.0f, 0.0f));

    layout.SetText("Level 6");
    EXPECT_TRUE(layout.Update(GameFont()));
    TextSettings bold = Settings();
    bold.weight = FontWeight::Bold;
    layout.SetSettings(bold);
    EXPECT_TRUE(layout.Update(GameFont()));
}

// The colour goes back to the character's own base colour, here the red from markup, and not to
// the colour of the label.
TEST(TextLayoutTest, ResetAnimationPutsEveryCharacterBackAtRest) {
    TextLayout layout = Layout("<color=red>ab</color>");
    for (TextCharacter& c : layout.Characters()) {
        c.offset = {1.0f, 2.0f};
        c.scale = 1.5f;
        c.color = Colors::white;
    }
    layout.ResetAnimation();
    for (const TextCharacter& c : layout.Characters()) {
        EXPECT_EQ(c.offset, Vec2(0.0f, 0.0f));
        EXPECT_EQ(c.scale, 1.0f);
        EXPECT_EQ(c.color, Color(1.0f, 0.0f, 0.0f, 1.0f));
    }
}

// A counter label changes its text every frame while it counts up; that must not allocate.
TEST(TextLayoutTest, NoAllocationWhenUnchangedNorWhenACounterTicks) {
    TextLayout layout;
    // Storage and glyphs are prepared before the counter starts, so that first-time work is not
    // counted. The Prewarm string has to hold each glyph the loop can show. The longest text, at
    // frame 49, is 41 bytes, within both the buffer and the reserved 64.
    layout.Reserve(64);
    layout.SetSettings(Settings());
    GameFont().Prewarm("0123456789.$", FontWeight::Regular);
    const AllocationCounter counter;
    for (int frame = 0; frame < 50; ++frame) {
        char text[64];
        std::snprintf(text, sizeof text, "<sprite=0><color=yellow>$</color>%d.%d", frame * frame * 50,
                      frame % 10);
        // The number grows each frame, so the first Update always has new text to lay out. Setting
        // the same text again must then be recognised as unchanged, also without allocating.
        layout.SetText(text);
        EXPECT_TRUE(layout.Update(GameFont()));
        layout.SetText(text);
        EXPECT_FALSE(layout.Update(GameFont()));
    }
    EXPECT_EQ(counter.Count(), 0);
}

} // namespace
} // namespace sf::test
