#include "engine/ui/Text.h"

#include "engine/text/FontLocator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteKit.h"
#include "engine/ui/TextFont.h"
#include "tests/engine/ui/UiFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace sf::ui::test {
namespace {

class UiTextTest : public UiTest {
protected:
    Text& Label(const char* text, Vec2 size = {800, 200}) {
        Text& label = Element("label", size).gameObject().AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(100);
        return label;
    }
    // The drawn quad of visible character i when nothing but glyphs is drawn, shadow off.
    std::vector<Vertex2D> Quad(size_t i) const {
        return {list.vertices.begin() + static_cast<std::ptrdiff_t>(4 * i),
                list.vertices.begin() + static_cast<std::ptrdiff_t>(4 * i + 4)};
    }
    static Vec2 Centre(const std::vector<Vertex2D>& quad) {
        Vec2 sum{0.0f, 0.0f};
        for (const Vertex2D& v : quad)
            sum += v.position;
        return sum / 4.0f;
    }
    static float Width(const std::vector<Vertex2D>& quad) {
        float lo = 1e9f, hi = -1e9f;
        for (const Vertex2D& v : quad) {
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
        }
        return hi - lo;
    }
};

TEST_F(UiTextTest, PerCharacterAnimationMovesScalesAndColoursThatCharacterOnly) {
    Text& label = Label("WIN");
    ASSERT_EQ(label.characterCount(), 3);
    Build();
    ASSERT_EQ(list.vertices.size(), 12u);
    const std::vector<Vertex2D> restFirst = Quad(0), restSecond = Quad(1);

    TextCharacter& second = label.GetCharacter(1);
    second.offset = {0.0f, 50.0f};
    second.scale = 2.0f;
    second.color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    Build();
    const std::vector<Vertex2D> movedSecond = Quad(1);
    EXPECT_NEAR(Centre(movedSecond).y - Centre(restSecond).y, 50.0f, 1e-3f);
    EXPECT_NEAR(Width(movedSecond), 2.0f * Width(restSecond), 1e-3f);
    EXPECT_EQ(movedSecond[0].color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Quad(0)[0].position, restFirst[0].position);
    EXPECT_EQ(Quad(0)[0].color, restFirst[0].color);

    // A fade keeps the animation; new text lays out afresh.
    label.color.a = 0.5f;
    Build();
    EXPECT_NEAR(Centre(Quad(1)).y - Centre(restSecond).y, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Quad(1)[0].color.a, 0.5f);
    label.SetText("WIN!");
    Build();
    EXPECT_EQ(label.GetCharacter(1).offset, Vec2(0.0f, 0.0f));
    EXPECT_EQ(label.GetCharacter(99).sprite, -1); // out of range: a scratch character, not a crash
}

TEST_F(UiTextTest, RichTextColoursSizesAndInlineSpritesReachTheDrawList) {
    static constexpr std::string_view kInline[] = {"star"};
    SpriteKit::SetInline(kInline);
    Text& label = Label("<color=#00FF00>A</color>B<size=200>C</size> <sprite=0>$");
    label.color = Color{0.0f, 0.0f, 1.0f, 1.0f};
    ASSERT_EQ(label.characterCount(), 5); // the space draws nothing
    Build();
    // The glyphs A B C $ in one run of the font's atlas, then the star from the kit's.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].kind, DrawCommand2D::Kind::Text);
    EXPECT_EQ(list.commands[0].texture, &TextFont::Default().atlasImage());
    EXPECT_EQ(list.commands[0].indexCount, 4u * 6u);
    EXPECT_EQ(list.commands[1].kind, DrawCommand2D::Kind::Image);
    EXPECT_EQ(list.commands[1].texture, &SpriteKit::atlas());
    EXPECT_EQ(Quad(0)[0].color, (Color{0.0f, 1.0f, 0.0f, 1.0f})); // markup colour
    EXPECT_EQ(Quad(1)[0].color, (Color{0.0f, 0.0f, 1.0f, 1.0f})); // the label's colour
    EXPECT_GT(Width(Quad(2)), 1.5f * Width(Quad(1)));             // <size=200> against 100
    const Sprite star = SpriteKit::Get("star");
    const float u0 = static_cast<float>(star.x) / static_cast<float>(SpriteKit::atlas().width);
    float minU = 1.0f;
    for (const Vertex2D& v : Quad(4))
        minU = std::min(minU, v.uv.x);
    EXPECT_FLOAT_EQ(minU, u0);
}

TEST_F(UiTextTest, OutlineAndShadowBecomeCommandSettings) {
    Text& label = Label("GO");
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].distanceField);
    EXPECT_GT(list.commands[0].outlineWidth, 0.0f); // the default look has a dark outline
    EXPECT_GT(list.commands[0].softness, 0.0f);

    label.effects.outlineWidth = 0.0f;
    label.effects.shadowOffset = {0.05f, -0.05f};
    label.effects.shadowColor = Color{0.0f, 0.0f, 0.0f, 0.6f};
    Build();
    ASSERT_EQ(list.commands.size(), 2u); // shadow first, under the glyphs
    EXPECT_EQ(list.commands[1].outlineWidth, 0.0f);
    EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.6f);
    // Moved by 0.05 em at 100 units per em: 5 pixels right and down.
    EXPECT_NEAR(list.vertices[0].position.x - list.vertices[8].position.x, 5.0f, 1e-3f);
    EXPECT_NEAR(list.vertices[0].position.y - list.vertices[8].position.y, -5.0f, 1e-3f);
}

TEST_F(UiTextTest, AlignmentPlacesTheLineInTheRect) {
    Text& label = Label("MID");
    label.SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    Build();
    float lo = 1e9f, hi = -1e9f;
    for (const Vertex2D& v : list.vertices) {
        lo = std::min(lo, v.position.x);
        hi = std::max(hi, v.position.x);
    }
    EXPECT_NEAR(0.5f * (lo + hi), 540.0f, 10.0f); // glyph quads carry the field's margin on both sides
    label.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Top);
    Build();
    EXPECT_LT(list.vertices[0].position.x, 150.0f + 10.0f); // the rect starts at 140
}

TEST_F(UiTextTest, LabelsDrawnBeforeTheAtlasGrewStillPointAtTheirGlyphs) {
    // A font whose atlas starts tiny: each new label's glyphs grow it, which changes every UV.
    const FontLocator locator;
    FontDef def;
    def.regularPath = locator.Find(kDefaultFontFamily, FontWeight::Regular);
    def.boldPath = locator.Find(kDefaultFontFamily, FontWeight::Bold);
    def.atlas = {128, 128, 2048, 2048, 1};
    TextFont small;
    ASSERT_TRUE(small.Load(def));
    Text& first = Label("AB");
    first.font = &small;
    Text& second = Element("second", {800, 200}, {0, -300}).gameObject().AddComponent<Text>();
    second.font = &small;
    second.SetText("CDEFGHIJKLMNOP");
    Build();
    const sf::Image& atlas = small.atlasImage();
    ASSERT_GT(atlas.width * atlas.height, 128 * 128); // it did grow
    // The first label's upper-left corner UV is its glyph's texel over the final atlas size.
    const TextCharacter& a = first.GetCharacter(0);
    EXPECT_FLOAT_EQ(list.vertices[1].uv.x, a.texelTopLeft.x / static_cast<float>(atlas.width));
    EXPECT_FLOAT_EQ(list.vertices[1].uv.y, a.texelTopLeft.y / static_cast<float>(atlas.height));
}

TEST_F(UiTextTest, FadeGroupsFadeLabelsAndLabelsLetTouchesThrough) {
    RectTransform& panel = Element("panel", {800, 400});
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    Image& background = panel.gameObject().AddComponent<Image>();
    panel.gameObject().AddComponent<Button>();
    Text& label = Element("label", {800, 400}, {0, 0}, &panel.transform()).gameObject().AddComponent<Text>();
    label.SetText("OK");
    group.alpha = 0.25f;
    Build();
    EXPECT_FLOAT_EQ(list.vertices.back().color.a, 0.25f);
    EXPECT_EQ(Canvas::RaycastAll({540, 960}), &background); // not the label on top of it
}

} // namespace
} // namespace sf::ui::test
