/*
 * Sets up elements on canvases and checks the draw list built from them: vertex colours show the
 * order and the alpha, commands show what was joined, and raycasts show what takes a touch. The
 * tests share the fixture's canvas and its list, and a change to the scene shows in the list only
 * after the next Build. Pictures get distinct colours where order matters, so that a quad can be
 * traced back to its element.
 */
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteKit.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace sf::ui::test {
namespace {

class UiCanvasDrawTest : public UiTest {
protected:
    Image& Picture(const char* name, Color color, Transform* parent = nullptr, Vec2 size = {100, 100}) {
        Image& image = Element(name, size, {0, 0}, parent).gameObject().AddComponent<Image>();
        image.color = color;
        return image;
    }
    // Vertex colours in draw order, one per quad (its first corner).
    std::vector<Color> QuadColors() {
        // Builds first, so each call shows the scene as it stands now.
        Build();
        std::vector<Color> colors;
        // A quad has four vertices, so stepping by four takes one colour from each.
        for (size_t i = 0; i < list.vertices.size(); i += 4)
            colors.push_back(list.vertices[i].color);
        return colors;
    }
};

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(UiCanvasDrawTest, DrawsParentsBeforeChildrenAndSiblingsInOrder) {
    Image& a = Picture("a", kRed);
    Picture("a child", kGreen, &a.transform());
    Image& b = Picture("b", kBlue);
    EXPECT_EQ(QuadColors(), (std::vector<Color>{kRed, kGreen, kBlue}));

    // The first sibling is drawn first and so lies behind the others. The child keeps its place
    // right after its parent.
    b.transform().SetAsFirstSibling(); // brought to the back
    EXPECT_EQ(QuadColors(), (std::vector<Color>{kBlue, kRed, kGreen}));

    a.gameObject().SetActive(false); // and its child with it
    EXPECT_EQ(QuadColors(), (std::vector<Color>{kBlue}));
    // Disabling the component is enough to stop its drawing; its object stays active.
    b.SetEnabled(false);
    EXPECT_TRUE(QuadColors().empty());
}

TEST_F(UiCanvasDrawTest, FadeGroupAlphasMultiplyDownTheTree) {
    struct Case {
        float outer, inner;
        bool innerIgnoresParents;
        float expected;
    };
    const Case cases[] = {{1.0f, 1.0f, false, 1.0f},
                          {0.5f, 0.5f, false, 0.25f},
                          {0.5f, 0.8f, true, 0.8f},
                          {0.0f, 1.0f, true, 1.0f}};
    RectTransform& outer = Element("outer", {500, 500});
    CanvasGroup& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    RectTransform& inner = Element("inner", {400, 400}, {0, 0}, &outer.transform());
    CanvasGroup& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    Image& leaf = Picture("leaf", Color{1, 1, 1, 0.5f}, &inner.transform());
    for (const Case& c : cases) {
        outerGroup.alpha = c.outer;
        innerGroup.alpha = c.inner;
        innerGroup.ignoreParentGroups = c.innerIgnoresParents;
        const std::vector<Color> colors = QuadColors();
        ASSERT_EQ(colors.size(), 1u);
        // The leaf's own alpha of 0.5 is multiplied in as well: two groups at 0.5 give 0.125. In
        // the third row the outer 0.5 is left out, giving 0.8 * 0.5 = 0.4.
        EXPECT_FLOAT_EQ(colors[0].a, 0.5f * c.expected);
    }
    // The inner group still has alpha 1 from the last row, so once it follows its parents the
    // outer 0 reaches the leaf. The quad is then left out of the list, not added with an alpha of
    // 0.
    outerGroup.alpha = 0.0f;
    innerGroup.ignoreParentGroups = false;
    EXPECT_TRUE(QuadColors().empty()); // a group faded out draws nothing
    (void)leaf;
}

TEST_F(UiCanvasDrawTest, GeometryOfOneTextureJoinsOneCommand) {
    // The qualified name is needed: plain Image here is the UI component, while this is the
    // picture its sprite draws from.
    sf::Image picture(4, 4);
    const Sprite own{&picture, 0, 0, 4, 4};
    for (int i = 0; i < 4; ++i)
        Picture("kit", kRed).sprite = SpriteKit::Get("panel");
    Picture("plain", kRed);                    // plain colour draws the kit's white texel: same run
    Picture("own picture", kRed).sprite = own; // another texture breaks the run
    Picture("kit again", kRed).sprite = SpriteKit::Get("star");
    Build();
    // Only neighbours in draw order are joined. The last kit sprite starts a third command
    // although it uses the first one's texture, because moving it forward would draw it before the
    // picture it follows.
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].indexCount, 5u * 6u);
    EXPECT_EQ(list.commands[0].texture, &SpriteKit::atlas());
    EXPECT_EQ(list.commands[1].texture, &picture);
    // Five kit quads and one of the picture come before it, at six indices each, so it starts at
    // index 36.
    EXPECT_EQ(list.commands[2].firstIndex, 6u * 6u);
}

TEST_F(UiCanvasDrawTest, CanvasesDrawInSortOrderAndTheListIsRebuiltEachTime) {
    Picture("back", kRed);
    GameObject& overlayRoot = scene().CreateGameObject("Overlay");
    Canvas& overlay = overlayRoot.AddComponent<Canvas>();
    // Both canvases must cover the point {540, 960} used for the raycast below.
    overlay.SetScreenSize({1080, 1920});
    Image& top =
        Element("top", {100, 100}, {0, 0}, &overlayRoot.transform()).gameObject().AddComponent<Image>();
    top.color = kBlue;
    overlay.sortOrder = 10;
    EXPECT_EQ(QuadColors(), (std::vector<Color>{kRed, kBlue}));
    overlay.sortOrder = -1;
    EXPECT_EQ(QuadColors(), (std::vector<Color>{kBlue, kRed}));
    // With the overlay now at the back, asking all canvases must give the same element as asking
    // the fixture's canvas alone.
    EXPECT_EQ(Canvas::RaycastAll({540, 960}), canvas->Raycast({540, 960})); // the higher sort order wins
    overlayRoot.SetActive(false);
    EXPECT_EQ(QuadColors(), (std::vector<Color>{kRed}));
}

TEST_F(UiCanvasDrawTest, AZeroScaleElementDrawsNothingVisibleAndTakesNoTouch) {
    Image& overlay = Picture("tap to start", kRed, nullptr, {1080, 1920});
    EXPECT_EQ(Canvas::RaycastAll({100, 100}), &overlay);
    // The element stays active and enabled; only its size on screen goes to nothing.
    overlay.transform().SetLocalScale({0, 0, 0});
    EXPECT_EQ(Canvas::RaycastAll({100, 100}), nullptr);
    Build();
    // The area is measured because the list may still hold the collapsed quad, so checking for an
    // empty list would ask for more than is needed.
    EXPECT_NEAR(CoveredArea(list), 0.0f, 1e-3f);
}

} // namespace
} // namespace sf::ui::test
