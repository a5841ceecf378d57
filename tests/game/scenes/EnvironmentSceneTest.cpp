// The shipped levels dressed in their themes: the level file's environment decides the scenery,
// the sky, the fog, the ground and the road; every theme merges its props into a few draws; and
// the numbers of blocks standing side by side keep apart on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextLabel3D.h"
#include "engine/text/Font.h"
#include "game/level/EnvironmentManager.h"
#include "game/core/Level.h"
#include "game/objects/BreakableObstacle.h"
#include "game/templates/EnvironmentTheme.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {
namespace {

// Starts a shipped level and compares what the scene holds with themes read afresh from the
// content folder, so the expected colours follow the data instead of being copied here. The level
// number is the parameter of the TEST_P; the TEST_F cases share the fixture but pass their own
// level, since GetParam() may not be called there. StartLevel has to succeed before a test reads
// the level, the environment manager or the camera, hence the ASSERT in front. The comparison of
// the themes with each other needs no scene and stays outside the fixture.
class EnvironmentSceneTest : public ShippedGameTest, public ::testing::WithParamInterface<int> {
protected:
    static EnvironmentThemes Shipped() { return EnvironmentThemes::Load(SF_SOURCE_DIR "/content"); }
    static bool StartLevel(int level) {
        GameOptions options;
        options.level = level;
        return StartGame(options);
    }
    // The first renderer named kRoadName under the tagged road parts stands for the whole road. If
    // there is none the result is Colors::clear, so a caller gets a colour to compare in either
    // case.
    static Color RoadColour() {
        for (GameObject* part : SceneManager::activeScene()->FindAllWithTag(EnvironmentManager::kRoadPartTag))
            for (MeshRenderer* r : part->GetComponentsInChildren<MeshRenderer>())
                if (r->gameObject().name() == EnvironmentManager::kRoadName) return r->drawnMaterial().color;
        return Colors::clear;
    }
};

TEST(EnvironmentThemesTest, FiveShippedThemesEachLookTheirOwn) {
    const EnvironmentThemes shipped = EnvironmentThemes::Load(SF_SOURCE_DIR "/content");
    ASSERT_GE(shipped.themes.size(), 5u);
    for (size_t a = 0; a < shipped.themes.size(); ++a)
        for (size_t b = a + 1; b < shipped.themes.size(); ++b) {
            const EnvironmentTheme& x = shipped.themes[a];
            const EnvironmentTheme& y = shipped.themes[b];
            EXPECT_FALSE(x.ground == y.ground && x.background == y.background) << x.name << " and " << y.name;
            // Counts how many of y's props also appear in x by name. With four props in y, three
            // shared ones pass and four fail; a y without props fails too, as 0 < 0 is false.
            std::set<std::string> names;
            for (const PropModel& p : x.props) names.insert(p.name);
            size_t shared = 0;
            for (const PropModel& p : y.props) shared += names.count(p.name);
            EXPECT_LT(shared, y.props.size()) << y.name << " has only " << x.name << "'s props";
        }
}

// Levels 4, 1, 2 and 3 name the environments 0 to 3.
TEST_P(EnvironmentSceneTest, TheLevelShowsItsThemeAndOnlyIt) {
    ASSERT_TRUE(StartLevel(GetParam()));
    const Level* level = LevelManager::Instance()->GetCurrentLevelComponent();
    const EnvironmentManager* environment = EnvironmentManager::Instance();
    ASSERT_NE(environment, nullptr);
    const EnvironmentThemes shipped = Shipped();
    ASSERT_EQ(environment->environmentDatas.size(), shipped.themes.size());
    // A negative index wraps to a huge size_t and at() then throws, so a bad index ends the test
    // instead of reading outside the list.
    const auto index = static_cast<size_t>(level->environmentIndex);
    const EnvironmentTheme& theme = shipped.themes.at(index);

    for (size_t i = 0; i < environment->environmentDatas.size(); ++i)
        EXPECT_EQ(environment->environmentDatas[i].environmentObject->activeSelf(), i == index) << i;
    EXPECT_EQ(SceneManager::activeScene()->System<RenderSettings>().fogColor, theme.background);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->backgroundColor, theme.background);
    EXPECT_EQ(Camera::main()->backgroundTopColor, theme.skyTop);
    EXPECT_EQ(environment->ground->drawnMaterial().color, theme.ground);
    EXPECT_EQ(RoadColour(), theme.road);

    // One merged renderer per colour of the theme's props: a few draws, however many props.
    std::set<std::tuple<float, float, float>> colours;
    // Alpha is left out of the key, so parts that differ in it alone count as one colour. Ten
    // props made of the same green and brown parts give two colours, and so two renderers.
    for (const PropModel& p : theme.props)
        for (const PropPart& part : p.parts) colours.emplace(part.color.r, part.color.g, part.color.b);
    const auto merged = environment->environmentDatas[index].environmentObject->GetComponentsInChildren<MeshRenderer>();
    EXPECT_EQ(merged.size(), colours.size());
    EXPECT_LE(merged.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Levels, EnvironmentSceneTest, ::testing::Values(4, 1, 2, 3));

TEST_F(EnvironmentSceneTest, AnEnvironmentWithNoThemeKeepsTheLookItHas) {
    ASSERT_TRUE(StartLevel(1));
    EnvironmentManager* environment = EnvironmentManager::Instance();
    const Color fog = SceneManager::activeScene()->System<RenderSettings>().fogColor;
    const Color road = RoadColour();
    // Just below the range, the first index past its end, and far beyond it. The look is not
    // restored between passes, so each index is held against the look level 1 started with.
    for (const int index : {-1, static_cast<int>(environment->environmentDatas.size()), 1000}) {
        environment->SelectEnvironment(index);
        EXPECT_EQ(SceneManager::activeScene()->System<RenderSettings>().fogColor, fog) << index;
        EXPECT_EQ(RoadColour(), road) << index;
    }
}

// Level 5 has rows of three blocks edge to edge with three-digit hit points.
TEST_F(EnvironmentSceneTest, NumbersOfNeighbouringBlocksKeepAGap) {
    ASSERT_TRUE(StartLevel(5));
    Font font;
    if (!font.LoadDefault()) GTEST_SKIP() << "no font on this machine";
    std::map<float, std::vector<TextLabel3D*>> rows;
    for (BreakableObstacle* block : SceneManager::FindAll<BreakableObstacle>())
        if (TextLabel3D* label = block->healthText.Get()) {
            label->textLayout().Update(font);
            rows[block->transform().position().z].push_back(label);
        }
    int pairs = 0;
    for (auto& [z, labels] : rows) {
        // Neighbours have to follow one another in x, or the distance between centres below could
        // be negative or span a block in between.
        std::sort(labels.begin(), labels.end(), [](const TextLabel3D* a, const TextLabel3D* b) {
            return a->transform().position().x < b->transform().position().x;
        });
        for (size_t i = 1; i < labels.size(); ++i) {
            TextLabel3D& left = *labels[i - 1];
            TextLabel3D& right = *labels[i];
            // Distance between the centres less half of each width, taking each label as centred
            // on its position. Centres 3 apart with widths 2 and 2.4 leave 3 - 2.2 = 0.8 and pass;
            // widths 2.6 and 2.8 leave 0.3 and fail.
            const float gap = (right.transform().position().x - left.transform().position().x) -
                              0.5f * (left.textLayout().PreferredSize().x + right.textLayout().PreferredSize().x);
            EXPECT_GT(gap, 0.4f) << "\"" << left.text() << "\" and \"" << right.text() << "\" at z " << z;
            ++pairs;
        }
    }
    // Keeps the test from passing on nothing: a row of three gives two pairs, so six such rows
    // make 12, while five make 10 and are too few.
    EXPECT_GT(pairs, 10);
}

} // namespace
} // namespace sf::game::test
