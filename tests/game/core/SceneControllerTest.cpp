/*
 * Checks the level numbers kept by SceneController: the number of the level file, the number for
 * analytics and the number shown to the player. A test stores preferences, loads the scene and
 * then leaves levels through NextScene, comparing the three numbers after each reload. The file
 * number returns to 75 after 80, while the other two go on counting. Further tests cover rewards
 * that jump levels, stored numbers out of range, attribution milestones and the cross-fade panel.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/core/SceneController.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

using Numbers = std::tuple<int, int, int>; // file, analytics, shown

class SceneControllerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The scene builder runs once for each load, so counting its runs tells when a reload has
        // really happened.
        SceneManager::Register("Game", [this](Scene& s) {
            ++loads;
            s.CreateGameObject("SceneController").AddComponent<SceneController>();
        }, {"game"});
    }
    // Calling this again within a test acts like a new start of the game: the controller is built
    // anew and takes its numbers from the preferences.
    void StartGame() {
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
    }
    static Numbers Current() {
        const SceneController* c = SceneController::Instance();
        return {c->levelNo, c->levelNoText, SceneController::LevelDisplayNo()};
    }
    // Leaves the current level through the continue control and waits for the reload.
    void MoveOn() {
        const int before = loads;
        SceneController::Instance()->NextScene(0.0f);
        // The reload comes some frames after the call even with no delay, so this steps until the
        // builder has run. The limit of 120 frames turns a reload that never comes into a failure
        // instead of an endless loop.
        for (int i = 0; i < 120 && loads == before; ++i) Frame();
        ASSERT_EQ(loads, before + 1);
    }
    int loads = 0;
};

TEST_F(SceneControllerTest, WorkedSequenceWithTheSkipThroughEightyAndBack) {
    StartGame();
    std::vector<Numbers> seen{Current()};
    // Entry i holds the numbers after i moves. The first move skips from file 1 to 6, so file and
    // analytics are i + 5 and the shown number is i + 1. Entry 75 reaches file 80; entry 76 goes
    // back to 75 while analytics goes on to 81, and entry 82 starts the next round at 75.
    for (int i = 0; i < 82; ++i) {
        MoveOn();
        seen.push_back(Current());
    }
    EXPECT_EQ(seen[0], Numbers(1, 1, 1));
    EXPECT_EQ(seen[1], Numbers(6, 6, 2));
    EXPECT_EQ(seen[2], Numbers(7, 7, 3));
    EXPECT_EQ(seen[75], Numbers(80, 80, 76));
    EXPECT_EQ(seen[76], Numbers(75, 81, 77));
    EXPECT_EQ(seen[81], Numbers(80, 86, 82));
    EXPECT_EQ(seen[82], Numbers(75, 87, 83));
}

TEST_F(SceneControllerTest, WithoutTheSkipEveryNumberAgreesUpToEighty) {
    SetRemoteConfig(R"({"skip_to_shotgun": false})");
    StartGame();
    std::vector<Numbers> seen{Current()};
    for (int i = 0; i < 81; ++i) {
        MoveOn();
        seen.push_back(Current());
    }
    // Entry n - 1 is level n, since the list starts with level 1 before any move.
    for (int n = 1; n <= 80; ++n) EXPECT_EQ(seen[n - 1], Numbers(n, n, n));
    EXPECT_EQ(seen[80], Numbers(75, 81, 81));
    EXPECT_EQ(seen[81], Numbers(76, 82, 82));
}

TEST_F(SceneControllerTest, AttributionMilestonesAreSentWhenLeavingTheLevel) {
    SetRemoteConfig(R"({"skip_to_shotgun": false})");
    ServiceSettings::Get().Set("attribution_token_level_10", "abc123");
    StartGame();
    for (int i = 0; i < 9; ++i) MoveOn(); // now in level 10
    // Being in level 10 sends nothing yet. The record appears only with the next move.
    EXPECT_TRUE(attribution->records.empty());
    MoveOn();
    ASSERT_EQ(attribution->records.size(), 1u);
    const ServiceRecord& r = attribution->records[0];
    EXPECT_EQ(r.name, "abc123");
    ASSERT_NE(r.params.Find("Level"), nullptr);
    // The level is sent as text, not as a number.
    EXPECT_EQ(std::get<std::string>(*r.params.Find("Level")), "10");
}

TEST_F(SceneControllerTest, LevelsSkippedByAJumpSendNoMilestone) {
    Prefs::SetInt("LevelNo", 8);
    Prefs::SetInt("LevelNoText", 8);
    StartGame();
    SceneController::Instance()->IncrementLevelNo(4); // the weapon-unlock reward jumps 8 → 12
    MoveOn();
    EXPECT_TRUE(attribution->records.empty());
    // The jump takes file and analytics from 8 to 12 and moving on makes it 13. The shown number
    // counts this as a single step, from 8 to 9.
    EXPECT_EQ(Current(), Numbers(13, 13, 9));
}

// A run that ends during the success panel must find the jump stored, in both numbers.
TEST_F(SceneControllerTest, AJumpIsStoredAtOnceInTheFileAndTheAnalyticsNumber) {
    Prefs::SetInt("LevelNo", 8);
    Prefs::SetInt("LevelNoText", 8);
    StartGame();
    SceneController::Instance()->IncrementLevelNo(4);
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 12);
    EXPECT_EQ(Prefs::GetInt("LevelNoText"), 12);
    // Loads again without moving on, so the 12 below can only come from what the jump stored.
    StartGame();
    EXPECT_EQ(SceneController::Instance()->levelNo, 12);
    EXPECT_EQ(SceneController::Instance()->levelNoText, 12);
}

TEST_F(SceneControllerTest, AnExistingPlayerIsShownTheAnalyticsNumber) {
    Prefs::SetInt("LevelNo", 12);
    Prefs::SetInt("LevelNoText", 12);
    StartGame();
    // No shown number is stored here, so it starts from the analytics number.
    EXPECT_EQ(SceneController::LevelDisplayNo(), 12);
}

TEST_F(SceneControllerTest, StoredFileNumbersOutsideTheRangeAreBroughtBackBeforeUse) {
    struct Case {
        int stored, expected;
    };
    // Numbers past 80 are folded into the six levels from 75 to 80: 82 is 7 past 75, which leaves
    // 1 after a round of six and gives 76, while 87 is 12 past and gives 75. Numbers below 1
    // become 1, and 80 itself stays.
    const Case cases[] = {{81, 75}, {82, 76}, {86, 80}, {87, 75}, {0, 1}, {-3, 1}, {80, 80}};
    for (const Case& c : cases) {
        Prefs::SetInt("LevelNo", c.stored);
        StartGame();
        EXPECT_EQ(SceneController::Instance()->levelNo, c.expected) << c.stored;
        EXPECT_EQ(Prefs::GetInt("LevelNo"), c.expected);
    }
}

TEST_F(SceneControllerTest, StoredAnalyticsAndShownNumbersOutsideTheirRangeAreHeldToIt) {
    constexpr int kMost = SceneController::kMostLevelNumber;
    struct Case {
        int storedText, storedShown, text, shown;
    };
    // An analytics number below 1 becomes 1. A shown number below 1 takes the analytics number
    // instead, so -5 beside 12 gives 12. Both are cut at kMost, each without touching the other.
    const Case cases[] = {{-3, 0, 1, 1}, {12, -5, 12, 12}, {2147483647, 7, kMost, 7}, {9, 2147483647, 9, kMost}};
    Prefs::SetInt("LevelNo", 20); // past the first level's skip
    for (const Case& c : cases) {
        Prefs::SetInt("LevelNoText", c.storedText);
        Prefs::SetInt("LevelDisplayNo", c.storedShown);
        StartGame();
        EXPECT_EQ(SceneController::Instance()->levelNoText, c.text) << c.storedText;
        EXPECT_EQ(SceneController::LevelDisplayNo(), c.shown) << c.storedShown;
    }
    MoveOn();
    // The last row left the analytics number at 9, so one move stores 10.
    EXPECT_EQ(Prefs::GetInt("LevelNoText"), 10) << "moving on counts from the number held";
    Prefs::SetInt("LevelNoText", 2147483647);
    StartGame();
    MoveOn();
    // The limit is applied on load and the move then adds one, so the stored number may lie one
    // above it. This works only while kMostLevelNumber is smaller than the largest int.
    EXPECT_EQ(Prefs::GetInt("LevelNoText"), kMost + 1) << "no overflow past the largest number";
}

TEST_F(SceneControllerTest, LeavingAfterARewardPushedPastEightyBuildsSeventyFive) {
    Prefs::SetInt("LevelNo", 79);
    Prefs::SetInt("LevelNoText", 79);
    StartGame();
    SceneController::Instance()->IncrementLevelNo(3); // 82 during the success panel
    MoveOn();
    // Leaving past 80 goes to 75 however far past it is. The folding used for stored numbers would
    // turn 83 into 77 instead.
    EXPECT_EQ(SceneController::Instance()->levelNo, 75);
}

TEST_F(SceneControllerTest, RetryChangesNoNumber) {
    Prefs::SetInt("LevelNo", 5);
    Prefs::SetInt("LevelNoText", 5);
    StartGame();
    const Numbers before = Current();
    SceneController::Instance()->RetryScene();
    SceneManager::EndFrame();
    // One load from the start and one from the retry.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Current(), before);
}

} // namespace
} // namespace sf::game::test

namespace sf::game::test {
namespace {

TEST_F(SceneControllerTest, SmoothTransitionsScaleTheCrossFadePanel) {
    StartGame();
    SceneController* c = SceneController::Instance();
    Transform& panel = SceneManager::activeScene()->CreateGameObject("CrossFade").transform();
    c->crossFadePanel = panel;
    c->SmoothTransitionIn();
    // The panel is put at its large scale at once, before a frame has run, and then shrinks to 1.
    EXPECT_EQ(panel.localScale(), Vec3(13.0f));
    Frames(61);
    EXPECT_EQ(panel.localScale(), Vec3(1.0f));
    c->SmoothTransitionOut();
    // The 61 frames cover the whole transition, so the final scale can be compared exactly.
    Frames(61);
    EXPECT_EQ(panel.localScale(), Vec3(13.0f));
}

} // namespace
} // namespace sf::game::test
