#include "engine/ui/Image.h"

#include "engine/ui/SpriteKit.h"
#include "tests/engine/ui/UiFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace sf::ui::test {
namespace {

class UiImageTest : public UiTest {
protected:
    Image& Picture(Vec2 size = {400, 400}) {
        RectTransform& rt = Element("image", size);
        return rt.gameObject().AddComponent<Image>();
    }
    // The quad's corners are the only place each pixel coordinate can come from.
    float MinX() const {
        float x = 1e9f;
        for (const Vertex2D& v : list.vertices)
            x = std::min(x, v.position.x);
        return x;
    }
    float MaxX() const {
        float x = -1e9f;
        for (const Vertex2D& v : list.vertices)
            x = std::max(x, v.position.x);
        return x;
    }
};

TEST_F(UiImageTest, HorizontalAndVerticalFillCoverTheirShareFromTheOrigin) {
    struct Case {
        Image::FillMethod method;
        Image::FillOrigin origin;
        float amount;
        float area;       // of 400 × 400
        float minX, maxX; // pixels; the rect spans 340..740
    };
    // clang-format off
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::FillOrigin::Left, 0.5f, 80000, 340, 540},
        {Image::FillMethod::Horizontal, Image::FillOrigin::Right, 0.25f, 40000, 640, 740},
        {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, 0.5f, 80000, 340, 740},
        {Image::FillMethod::Vertical, Image::FillOrigin::Top, 0.1f, 16000, 340, 740},
        {Image::FillMethod::Horizontal, Image::FillOrigin::Left, 1.7f, 160000, 340, 740}, // clamped
    };
    // clang-format on
    Image& image = Picture();
    image.type = Image::Type::Filled;
    for (const Case& c : cases) {
        char what[48];
        std::snprintf(what, sizeof what, "method %d origin %d amount %g", static_cast<int>(c.method),
                      static_cast<int>(c.origin), static_cast<double>(c.amount));
        SCOPED_TRACE(what);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        Build();
        EXPECT_NEAR(CoveredArea(list), c.area, 1.0f);
        EXPECT_FLOAT_EQ(MinX(), c.minX);
        EXPECT_FLOAT_EQ(MaxX(), c.maxX);
    }
}

TEST_F(UiImageTest, NothingIsDrawnForAnEmptyFill) {
    Image& image = Picture();
    image.type = Image::Type::Filled;
    for (float amount : {0.0f, -0.5f}) {
        image.fillAmount = amount;
        Build();
        EXPECT_TRUE(list.indices.empty());
    }
}

TEST_F(UiImageTest, RadialFillCoversItsShareOfTheRect) {
    struct Case {
        float amount;
        Image::FillOrigin origin;
        bool clockwise;
        Vec2 size;
    };
    // clang-format off
    const Case cases[] = {
        {0.25f, Image::FillOrigin::Bottom, true, {400, 400}}, {0.25f, Image::FillOrigin::Top, false, {400, 400}},
        {0.5f, Image::FillOrigin::Left, true, {400, 400}},    {0.125f, Image::FillOrigin::Right, true, {400, 400}},
        {0.75f, Image::FillOrigin::Bottom, false, {400, 400}}, {1.0f, Image::FillOrigin::Top, true, {400, 400}},
        {0.5f, Image::FillOrigin::Bottom, true, {600, 200}},  {0.3f, Image::FillOrigin::Top, true, {400, 400}},
    };
    // clang-format on
    Image& image = Picture();
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial360;
    for (const Case& c : cases) {
        char what[64];
        std::snprintf(what, sizeof what, "amount %g origin %d clockwise %d", static_cast<double>(c.amount),
                      static_cast<int>(c.origin), c.clockwise);
        SCOPED_TRACE(what);
        image.rectTransform().SetSizeDelta(c.size);
        image.fillAmount = c.amount;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        Build();
        // From a side's middle, every eighth of a turn ends on a corner or a side's middle of a square,
        // so those shares are exact fractions of the area, and half a turn halves any rect. Between
        // them the share runs by tangent: 0.3 from the top is the eighth to the top-right corner plus
        // the triangle down the right side to the ray 18° below the horizontal.
        float expected = c.amount * c.size.x * c.size.y;
        if (c.amount == 0.3f)
            expected = 0.125f * 160000.0f + 0.5f * 200.0f * (200.0f + 200.0f * std::tan(0.1f * 3.14159265f));
        EXPECT_NEAR(CoveredArea(list), expected, 0.5f);
    }
}

TEST_F(UiImageTest, RadialFillRunsClockwiseFromItsOrigin) {
    // A quarter from the bottom, clockwise, fills the lower-left quadrant (on screen, y up).
    Image& image = Picture();
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillOrigin = Image::FillOrigin::Bottom;
    image.fillAmount = 0.25f;
    Build();
    for (const Vertex2D& v : list.vertices) {
        EXPECT_LE(v.position.x, 540.0f + 1e-3f);
        EXPECT_LE(v.position.y, 960.0f + 1e-3f);
    }
    image.fillClockwise = false; // now the lower-right quadrant
    Build();
    for (const Vertex2D& v : list.vertices) {
        EXPECT_GE(v.position.x, 540.0f - 1e-3f);
        EXPECT_LE(v.position.y, 960.0f + 1e-3f);
    }
}

TEST_F(UiImageTest, SlicedKeepsItsBordersWhenStretched) {
    Image& image = Picture({600, 200});
    image.sprite = SpriteKit::Get("panel");
    image.type = Image::Type::Sliced;
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].kind, DrawCommand2D::Kind::Image);
    EXPECT_EQ(list.commands[0].indexCount, 9u * 6u);
    // The left column of vertices is one border wide, whatever the width.
    std::vector<float> xs;
    for (const Vertex2D& v : list.vertices)
        xs.push_back(v.position.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_FLOAT_EQ(xs[1] - xs[0], static_cast<float>(image.sprite.borderLeft));
    EXPECT_FLOAT_EQ(xs[3] - xs[2], static_cast<float>(image.sprite.borderRight));
    EXPECT_NEAR(CoveredArea(list), 600.0f * 200.0f, 1.0f);

    // Narrower than both borders: they shrink together instead of crossing.
    image.rectTransform().SetSizeDelta({40, 200});
    Build();
    EXPECT_NEAR(CoveredArea(list), 40.0f * 200.0f, 1.0f);
}

TEST_F(UiImageTest, SpriteUvsPointAtItsPlaceInTheAtlas) {
    Image& image = Picture({100, 100});
    image.sprite = SpriteKit::Get("star");
    Build();
    const sf::Image& atlas = SpriteKit::atlas();
    const Sprite& s = image.sprite;
    ASSERT_EQ(list.vertices.size(), 4u);
    // Lower left of the rect shows the sprite's bottom row (v grows downwards in the picture).
    EXPECT_FLOAT_EQ(list.vertices[0].uv.x, static_cast<float>(s.x) / static_cast<float>(atlas.width));
    EXPECT_FLOAT_EQ(list.vertices[0].uv.y,
                    static_cast<float>(s.y + s.height) / static_cast<float>(atlas.height));
    EXPECT_FLOAT_EQ(list.vertices[2].uv.y, static_cast<float>(s.y) / static_cast<float>(atlas.height));
    EXPECT_EQ(list.commands[0].texture, &atlas);
}

TEST_F(UiImageTest, PreserveAspectFitsTheSpriteInsideTheRect) {
    Image& image = Picture({400, 100});
    image.sprite = SpriteKit::Get("star"); // square
    image.preserveAspect = true;
    Build();
    EXPECT_NEAR(CoveredArea(list), 100.0f * 100.0f, 0.5f);
    EXPECT_FLOAT_EQ(MinX(), 490.0f);
}

TEST_F(UiImageTest, ColourTimesTintTimesFadeAlphaReachesTheVertices) {
    Image& image = Picture();
    image.color = Color{1.0f, 0.5f, 0.25f, 0.8f};
    image.SetTint(Color{0.5f, 1.0f, 1.0f, 0.5f});
    Build();
    ASSERT_FALSE(list.vertices.empty());
    EXPECT_EQ(list.vertices[0].color, (Color{0.5f, 0.5f, 0.25f, 0.4f}));
    // Plain colour samples the middle of the kit's white sprite at every corner.
    const Sprite& white = SpriteKit::White();
    EXPECT_EQ(list.commands[0].texture, white.image);
    EXPECT_FLOAT_EQ(list.vertices[0].uv.x * static_cast<float>(white.image->width),
                    static_cast<float>(white.x) + 4.0f);
    EXPECT_EQ(list.vertices[0].uv, list.vertices[2].uv);

    image.color.a = 0.0f; // invisible: no geometry, yet still a pointer target
    Build();
    EXPECT_TRUE(list.vertices.empty());
    EXPECT_EQ(Canvas::RaycastAll({540, 960}), &image);
}

TEST_F(UiImageTest, NativeSizeIsTheSpritesPixels) {
    Image& image = Picture({10, 10});
    image.sprite = SpriteKit::Get("button");
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().rect().size(), Vec2(96, 112));
}

} // namespace
} // namespace sf::ui::test
