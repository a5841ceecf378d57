// The weapon unlock bar: its state worked out from the analytics level number, the steps added on
// the success panel and the reveal of a full bar.

#include "game/economy/UIFillable.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameManager.h"
#include "game/core/SceneController.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace sf::game::test {
namespace {

class UIFillableTest : public GameTest {
protected:
    // A bar of two weapons needing 3 and 4 steps, at analytics level `level`.
    UIFillable& Load(int level) {
        // Stored before the bar is initialised, because the bar takes its whole state from this
        // number.
        Prefs::SetInt("LevelNoText", level);
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<SceneController>();
            managers.AddComponent<GameManager>();
            GameObject& canvas = ui::UiFactory::CreateCanvas(s, "Canvas");
            UIFillable& bar = UIFillable::Create(canvas, {760.0f, 620.0f});
            // The needs of 3 and 4 steps are behind every number in these tests: 3 finished steps
            // fill the first bar and 7 finish both.
            bar.fillableDatas = {{{}, 3, "Revolver"}, {{}, 4, "Uzi"}};
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        UIFillable& bar = *UIFillable::Instance();
        // Called by hand after the weapon list is in place, since Init divides the finished steps
        // among those weapons.
        bar.Init();
        return bar;
    }
};

TEST_F(UIFillableTest, TheBarIsWorkedOutFromTheLevelNumber) {
    struct Case {
        int level;
        int index;
        int progression;
        const char* percentage;
    };
    // From level 2 up, the finished steps are the level minus 1. Level 3 has 2 of 3, 67%; level 4
    // has used up the first weapon and starts the second at 0; level 7 has 6 - 3 = 3 of 4, 75%.
    // The row for level 1 comes right after level 5 and expects the same state.
    const Case cases[] = {
        {2, 0, 1, "33%"}, {3, 0, 2, "67%"}, {4, 1, 0, "0%"},
        {5, 1, 1, "25%"}, {1, 1, 1, "25%"}, {7, 1, 3, "75%"},
    };
    for (const Case& c : cases) {
        UIFillable& bar = Load(c.level);
        EXPECT_EQ(bar.currentFillableDataIndex, c.index) << "level " << c.level;
        EXPECT_EQ(bar.progressionCount, c.progression) << "level " << c.level;
        EXPECT_FALSE(bar.skipUIFillable) << "level " << c.level;
        EXPECT_EQ(bar.percentageText->text(), c.percentage) << "level " << c.level;
        EXPECT_EQ(Prefs::GetInt("FillableCurrentWeaponIndex", -1), c.index) << "level " << c.level;
        // The default of -1 tells a stored 0 from a value that was never written.
        EXPECT_EQ(Prefs::GetInt("AllWeaponsUnlocked", -1), 0) << "level " << c.level;
        SceneManager::Reset();
    }
}

TEST_F(UIFillableTest, OnceEveryWeaponIsUnlockedTheBarHidesForGood) {
    // Level 8 is the first with all 3 + 4 = 7 steps behind it. The index then becomes 2, one past
    // the last weapon, so it must not be used to look up fillableDatas.
    for (int level : {8, 9, 80}) {
        UIFillable& bar = Load(level);
        EXPECT_TRUE(bar.skipUIFillable) << "level " << level;
        EXPECT_EQ(bar.currentFillableDataIndex, 2) << "level " << level;
        EXPECT_FALSE(bar.gameObject().activeSelf()) << "level " << level;
        EXPECT_EQ(Prefs::GetInt("AllWeaponsUnlocked", 0), 1) << "level " << level;
        EXPECT_EQ(Prefs::GetInt("FillableCurrentWeaponIndex", 0), 2) << "level " << level;
        SceneManager::Reset();
    }
}

TEST_F(UIFillableTest, AddedStepsFillOverTheirTimeAndAFullBarRevealsTheWeapon) {
    UIFillable& bar = Load(3); // 2 of 3 on the first weapon
    int completed = -1;
    GameManager::Instance()->OnUIFillableCompleted.Subscribe([&completed](int index) { completed = index; });
    // 2 + 2 = 4 steps where 3 are needed. The count keeps the extra step, and only the drawn fill
    // stops at 1.
    bar.AddProgression(2);
    EXPECT_EQ(bar.progressionCount, 4);
    // The checks follow one timeline: after 6 frames the fill is under way, after 30 nothing has
    // been revealed, and by 42 the completed event has arrived. A change to the fill's duration
    // moves these points.
    Frames(6);
    EXPECT_GT(bar.shownFill(), 2.0f / 3.0f);
    EXPECT_LT(bar.shownFill(), 1.0f) << "the fill takes its time";
    Frames(24);
    EXPECT_EQ(completed, -1) << "the reveal waits for the fill";
    Frames(12);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(bar.shownFill(), 1.0f) << "a step past full shows a full bar";
    EXPECT_EQ(bar.percentageText->text(), "100%");
    // The name needs more time after the event: its layer grows to full scale while the percentage
    // shrinks to 0.
    Frames(60);
    EXPECT_EQ(bar.weponNameText->text(), "Revolver");
    EXPECT_EQ(bar.weponNameLayer->localScale().x, 1.0f);
    EXPECT_EQ(bar.percentageArea->localScale().x, 0.0f);
}

TEST_F(UIFillableTest, AStepShortOfFullRevealsNothing) {
    UIFillable& bar = Load(5); // 1 of 4 on the second weapon
    int completed = -1;
    GameManager::Instance()->OnUIFillableCompleted.Subscribe([&completed](int index) { completed = index; });
    bar.AddProgression(1);
    // Far longer than the 42 frames within which a full bar reports completion, so the untouched
    // -1 means there was no reveal and not that the test stopped too early. The fill ends at 2 of
    // 4, 0.5.
    Frames(120);
    EXPECT_EQ(completed, -1);
    EXPECT_FLOAT_EQ(bar.shownFill(), 0.5f);
    EXPECT_EQ(bar.percentageText->text(), "50%");
}

} // namespace
} // namespace sf::game::test
