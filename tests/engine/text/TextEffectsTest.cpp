/*
 * Checks how outline and shadow settings given in ems become thresholds on the game font's
 * distance field, where a higher value lies further inside the glyph.
 */
#include "engine/text/TextEffects.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

namespace sf::test {
namespace {

TEST(TextEffectsTest, PlainTextDrawsOnlyTheGlyphEdge) {
    const TextEffects plain;
    const SdfEdges edges = plain.Edges(GameFont().Sdf());
    EXPECT_FALSE(plain.HasOutline());
    EXPECT_FALSE(plain.HasShadow());
    EXPECT_FLOAT_EQ(edges.fill, 0.5f);
    EXPECT_FLOAT_EQ(edges.outline, edges.fill);
    EXPECT_FLOAT_EQ(edges.shadowSoftness, 0.0f);
}

// Field values fall going outward, so a wider outline means a lower threshold: if valuePerEm were
// 4, a width of 0.05 would give 0.5 - 0.2 = 0.3.
TEST(TextEffectsTest, AnOutlineMovesItsEdgeOutwardByItsWidth) {
    const SdfRange range = GameFont().Sdf();
    TextEffects effects;
    effects.outlineWidth = 0.05f;
    const SdfEdges edges = effects.Edges(range);
    EXPECT_TRUE(effects.HasOutline());
    EXPECT_NEAR(edges.outline, 0.5f - 0.05f * range.valuePerEm, 1e-6f);
    EXPECT_FLOAT_EQ(edges.shadow, edges.outline); // the outlined glyph casts the shadow
}

// The outline must stay above 0, since a threshold of 0 would also take in the texels furthest
// outside.
TEST(TextEffectsTest, WidthsPastTheFieldsReachAreClampedInsideIt) {
    const SdfRange range = GameFont().Sdf();
    TextEffects effects;
    effects.outlineWidth = 1.0f;
    effects.shadowOffset = {0.05f, -0.05f};
    effects.shadowSoftness = 1.0f;
    const SdfEdges edges = effects.Edges(range);
    EXPECT_GT(edges.outline, 0.0f);
    EXPECT_LT(edges.outline, edges.fill);
    EXPECT_GE(edges.shadow - edges.shadowSoftness, 0.0f);
    EXPECT_TRUE(effects.HasShadow());
    effects.shadowColor.a = 0.0f;
    EXPECT_FALSE(effects.HasShadow());
}

} // namespace
} // namespace sf::test
