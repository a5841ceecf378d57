// The scenery of a theme: built once when first shown, props on both sides of the road where
// the rows say, the same placement for the same seed, merged into one renderer per colour, and
// theme data that would hang or break the build is bounded. A later level of the same theme on
// the same road shares the merged meshes; another seed or another road merges its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <tuple>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Level.h"
#include "game/core/RoadPath.h"
#include "game/templates/EnvironmentScenery.h"
#include "game/templates/SceneryCache.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

// The box is centred half a metre up, so a unit box stands on the ground. The weight sets how
// readily a row picks this prop over the others.
PropModel Post(const Color& color, int weight = 1) {
    PropPart part;
    part.shape = "Box";
    part.position = {0, 0.5f, 0};
    part.color = color;
    return {"Post", weight, {part}};
}

// The baseline the other themes are varied from: one row with a place every 10 m along 100 m of
// road, 6 to 8 m from its middle, and two equally likely props of different colours.
EnvironmentTheme SmallTheme() {
    EnvironmentTheme t;
    t.name = "Test";
    t.startZ = 0.0f;
    t.endZ = 100.0f;
    t.seed = 7;
    t.rows = {PropRow{10.0f, 6.0f, 8.0f, 1.0f, 1.0f}};
    t.props = {Post(Colors::red), Post(Colors::blue)};
    return t;
}

class EnvironmentSceneryTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The cache outlives scenes, so meshes merged by an earlier test would otherwise still be
        // there for this one.
        SceneryCache::Clear();
        SceneManager::Register("Scenery", [](Scene&) {});
        NextLevel();
    }
    // The load is followed by the end of a frame before anything is created, so objects made
    // afterwards belong to the new scene.
    static void NextLevel() {
        SceneManager::LoadScene("Scenery");
        SceneManager::EndFrame();
    }
    // The level's curved road the rows follow.
    static void Curve(float bend) {
        // Call this after NextLevel, which would discard the object, and before showing the
        // scenery that is to follow the road. The road runs straight to 50 m and then leads to x =
        // bend at 100 m.
        GameObject& o = SceneManager::activeScene()->CreateGameObject("Level");
        o.AddComponent<Level>().roadPath = RoadPath::FromPoints({{0, 0, 0}, {0, 0, 50}, {bend, 0, 100}});
    }
    static EnvironmentScenery& Make(const EnvironmentTheme& theme) {
        GameObject& o = SceneManager::activeScene()->CreateGameObject("Environment");
        // Scenery is built when it is first shown, so the object is made inactive before the
        // component is added. Otherwise it could build before its theme is set.
        o.SetActive(false);
        EnvironmentScenery& scenery = o.AddComponent<EnvironmentScenery>();
        scenery.theme = theme;
        return scenery;
    }
    // Passing true includes inactive children, without which a hidden theme would look empty
    // whatever it held.
    static std::vector<MeshRenderer*> Renderers(EnvironmentScenery& s) {
        return s.gameObject().GetComponentsInChildren<MeshRenderer>(true);
    }
};

TEST_F(EnvironmentSceneryTest, BuiltWhenFirstShownAndMergedIntoOneRendererPerColour) {
    EnvironmentScenery& scenery = Make(SmallTheme());
    EXPECT_TRUE(Renderers(scenery).empty()) << "a theme not shown costs nothing";

    scenery.gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(scenery.propCount(), 20u); // every 10 m of 100 m, on both sides
    const std::vector<MeshRenderer*> merged = Renderers(scenery);
    ASSERT_EQ(merged.size(), 2u);
    size_t triangles = 0;
    for (const MeshRenderer* r : merged) triangles += r->mesh->triangleCount();
    // A box has 6 faces of 2 triangles each, so 20 props make 240. The sum over both renderers
    // shows that the merge neither lost nor doubled a prop.
    EXPECT_EQ(triangles, 20u * 12u);
    EXPECT_EQ(scenery.transform().childCount(), 2u) << "the loose props are gone";

    scenery.gameObject().SetActive(false);
    scenery.gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Renderers(scenery).size(), 2u) << "shown again, built once";
}

TEST_F(EnvironmentSceneryTest, PropsStandOnBothSidesWithinTheirRow) {
    EnvironmentScenery& scenery = Make(SmallTheme());
    scenery.gameObject().SetActive(true);
    bool left = false, right = false;
    for (const MeshRenderer* r : Renderers(scenery))
        for (const Vec3& p : r->mesh->positions) {
            // A unit box turned about y reaches 0.71 m from its centre.
            EXPECT_GE(std::abs(p.x), 6.0f - 0.71f);
            EXPECT_LE(std::abs(p.x), 8.0f + 0.71f);
            // The places run from z = 0 to 90 in steps of 10, and a prop may be moved up to 3 m
            // either way. That gives -3 to 93, plus the reach of the turned box.
            EXPECT_GE(p.z, -3.0f - 0.71f);
            EXPECT_LE(p.z, 93.0f + 0.71f);
            (p.x < 0 ? left : right) = true;
        }
    // The bounds above use the absolute x, so they would also hold if every prop stood on one
    // side.
    EXPECT_TRUE(left && right);
}

TEST_F(EnvironmentSceneryTest, TheSeedDecidesThePlacement) {
    // Collects the corner positions in a set, so the comparison does not depend on the order of
    // renderers or vertices.
    const auto placement = [](EnvironmentScenery& s) {
        s.gameObject().SetActive(true);
        std::set<std::tuple<float, float, float>> points;
        for (const MeshRenderer* r : Renderers(s))
            for (const Vec3& p : r->mesh->positions) points.emplace(p.x, p.y, p.z);
        return points;
    };
    EnvironmentTheme other = SmallTheme();
    other.seed = 8;
    const auto first = placement(Make(SmallTheme()));
    EXPECT_EQ(placement(Make(SmallTheme())), first);
    EXPECT_NE(placement(Make(other)), first);
}

TEST_F(EnvironmentSceneryTest, ALaterLevelOfTheThemeOnTheSameRoadSharesTheMergedMeshes) {
    using Meshes = std::set<std::uint32_t>; // ids: unique for the run, unlike addresses
    // The prop count and the two children are checked on every call, so scenery that takes its
    // meshes from the cache must report the same totals as scenery that merged them.
    const auto shown = [this](const EnvironmentTheme& theme) {
        EnvironmentScenery& s = Make(theme);
        s.gameObject().SetActive(true);
        Frame(); // the loose props of a merge go at the frame's end
        Meshes meshes;
        for (const MeshRenderer* r : Renderers(s)) meshes.insert(r->mesh->id());
        EXPECT_EQ(s.propCount(), 20u);
        EXPECT_EQ(s.transform().childCount(), 2u);
        return meshes;
    };
    const Meshes straight = shown(SmallTheme());
    NextLevel();
    EXPECT_EQ(shown(SmallTheme()), straight) << "the scene of the first level is gone, its meshes are kept";

    EnvironmentTheme reseeded = SmallTheme();
    reseeded.seed = 8;
    NextLevel();
    EXPECT_NE(shown(reseeded), straight);

    NextLevel();
    Curve(20.0f);
    const Meshes curved = shown(SmallTheme());
    EXPECT_NE(curved, straight);
    NextLevel();
    Curve(20.0f);
    // The road is a new object with the same points, so equal ids mean that roads are compared by
    // their shape and not by identity. The mirrored bend below must then give other meshes.
    EXPECT_EQ(shown(SmallTheme()), curved);
    NextLevel();
    Curve(-20.0f);
    EXPECT_NE(shown(SmallTheme()), curved);
}

// The themes differ in name alone, and that is enough to keep their meshes apart. Showing Meadow
// again makes Desert the older of the two, so City pushes Desert out. If the first theme stored
// were the first to go, Meadow would be lost instead.
TEST_F(EnvironmentSceneryTest, TheTwoThemesShownLastAreKept) {
    const auto shown = [this](const std::string& name) {
        NextLevel();
        EnvironmentTheme theme = SmallTheme();
        theme.name = name;
        EnvironmentScenery& s = Make(theme);
        s.gameObject().SetActive(true);
        Frame();
        std::set<std::uint32_t> meshes;
        for (const MeshRenderer* r : Renderers(s)) meshes.insert(r->mesh->id());
        return meshes;
    };
    const auto meadow = shown("Meadow");
    const auto desert = shown("Desert");
    EXPECT_EQ(shown("Meadow"), meadow) << "shown again, kept";
    const auto city = shown("City"); // the desert was shown longest ago
    EXPECT_EQ(shown("Meadow"), meadow);
    EXPECT_EQ(shown("City"), city);
    EXPECT_NE(shown("Desert"), desert);
}

// One way to damage SmallTheme and what must still be built. The spoil function is a plain
// pointer, so the lambdas in the table cannot capture anything.
struct BadTheme {
    const char* name;
    void (*spoil)(EnvironmentTheme&);
    size_t props;
    size_t renderers;
};

// The baseline is 20 props in 2 renderers. A prop with an unknown shape still counts as placed but
// draws nothing, which leaves one colour. Spacing of 1 m gives 100 places on each of 2 sides. The
// endless road stops at 40 props, which is 20 a side or 2000 m at 100 m spacing.
const BadTheme kBadThemes[] = {
    {"UnknownShapeIsLeftOut", [](EnvironmentTheme& t) { t.props[1].parts[0].shape = "Teapot"; }, 20, 1},
    {"NoWeightNoProps", [](EnvironmentTheme& t) { t.props[0].weight = t.props[1].weight = 0; }, 0, 0},
    {"ZeroSpacingIsOneMetre", [](EnvironmentTheme& t) { t.rows[0].spacing = 0.0f; }, 200, 2},
    {"EndlessRoadIsCut",
     [](EnvironmentTheme& t) {
         t.endZ = 1.0e9f;
         t.rows[0].spacing = 100.0f;
     },
     40, 2},
};

class BadThemeTest : public EnvironmentSceneryTest, public ::testing::WithParamInterface<BadTheme> {};

TEST_P(BadThemeTest, BuildsWhatItCanAndStaysBounded) {
    EnvironmentTheme theme = SmallTheme();
    // The theme is spoiled before Make copies it into the component, so the build sees the damaged
    // data from the start.
    GetParam().spoil(theme);
    EnvironmentScenery& scenery = Make(theme);
    scenery.gameObject().SetActive(true);
    EXPECT_EQ(scenery.propCount(), GetParam().props);
    EXPECT_EQ(Renderers(scenery).size(), GetParam().renderers);
}

INSTANTIATE_TEST_SUITE_P(EnvironmentScenery, BadThemeTest, ::testing::ValuesIn(kBadThemes),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace sf::game::test
