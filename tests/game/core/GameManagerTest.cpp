/*
 * Runs a GameManager through its level lifecycle and checks which events it raises, in what order
 * and in which game state. The fixture loads a scene with a SceneController and a GameManager,
 * then hooks listeners that write one journal line per event, so a test can compare a whole
 * sequence as text. Each line also holds the state at the moment of the event, which shows whether
 * a state change comes before or after it. The listeners belong to the manager found after the
 * load, so they say nothing about a scene loaded later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/core/SceneController.h"
#include "game/core/StateMachine.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

class GameManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Stored before the scene loads, because the level numbers are taken from the preferences
        // at load. The events and the analytics records must then carry this 12.
        Prefs::SetInt("LevelNoText", 12);
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& root = s.CreateGameObject("Managers");
            root.AddComponent<SceneController>();
            root.AddComponent<GameManager>();
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        Subscribe();
    }
    void Subscribe() {
        gm->OnLevelStarted.Subscribe([this](int level) { Note("started", level); });
        gm->OnLevelFinished.Subscribe([this] { Note("finished"); });
        gm->OnLevelSuccess.Subscribe([this](int level) { Note("success", level); });
        gm->OnLevelFailed.Subscribe([this](int level) { Note("failed", level); });
        gm->OnIntializationComplete.Subscribe([this] { Note("initialised"); });
    }
    // Reads the state at the time of the call. A level below zero means the event has none:
    // Note("success", 12) in Success gives "success 12 @Success", while Note("finished") in
    // Playing gives "finished @Playing".
    void Note(const std::string& what, int level = -1) {
        journal.push_back(what + (level >= 0 ? " " + std::to_string(level) : "") + " @" +
                          ToString(gm->gameState));
    }
    GameManager* gm = nullptr;
    std::vector<std::string> journal;
};

TEST_F(GameManagerTest, LifecycleRaisesItsEventsInOrderWithTheAnalyticsNumber) {
    // Starting from Fail means the Standby in the first journal entry can only come from Init.
    gm->gameState = GameState::Fail;
    gm->Init();
    gm->StartLevel();
    gm->SuccessLevel(1.5f);
    // The start is raised while the state is still Standby and the finish while it is still
    // Playing, so both precede their state change. The success event follows its own.
    const std::vector<std::string> expected{"initialised @Standby", "started 12 @Standby", "finished @Playing",
                                            "success 12 @Success"};
    EXPECT_EQ(journal, expected);
    ASSERT_GE(analytics->records.size(), 2u);
    EXPECT_EQ(analytics->records[0].name, "money_gained_on_level_end");
    EXPECT_EQ(analytics->records[0].level, 12);
    EXPECT_EQ(analytics->records[1].kind, "transaction");
}

TEST_F(GameManagerTest, InitStartsTheHandedManagersInOrderInStandbyBeforeTheCompleteEvent) {
    // The handed callbacks only write to the journal, which records both their order and the state
    // each of them sees.
    gm->initOrder = {[this] { Note("guns"); }, [this] { Note("particles"); }, [this] { Note("money"); }};
    gm->gameState = GameState::Fail;
    gm->Init();
    const std::vector<std::string> expected{"guns @Standby", "particles @Standby", "money @Standby",
                                            "initialised @Standby"};
    EXPECT_EQ(journal, expected);
}

TEST_F(GameManagerTest, FailureRaisesFinishedThenFailed) {
    gm->Init();
    gm->StartLevel();
    gm->CheckLevelFailed(0.0f);
    EXPECT_EQ(journal.back(), "failed 12 @Fail");
    // The journal also holds the entries from Init and StartLevel, so only the last two are
    // compared.
    EXPECT_EQ(journal[journal.size() - 2], "finished @Playing");
}

TEST_F(GameManagerTest, FailureInsideTheLevelEndCourseIsASuccessWithTwoFinishes) {
    gm->Init();
    gm->StartLevel();
    StateMachine::EnterLevelEnd();
    journal.clear();
    gm->CheckLevelFailed(2.0f);
    // Failing in LevelEnd counts as a win: the usual finish and success come first, then a second
    // finish once the state is already Success. No failed event appears.
    const std::vector<std::string> expected{"finished @LevelEnd", "success 12 @Success", "finished @Success"};
    EXPECT_EQ(journal, expected);
}

TEST_F(GameManagerTest, StateSettersAreIdempotentAndNeedAGameManager) {
    struct Step {
        void (*set)();
        GameState expected;
    };
    // StartGame is listed twice to show that a repeat leaves Playing in place. The later steps
    // also show that Success can go straight to Fail.
    const Step steps[] = {
        {StateMachine::StartGame, GameState::Playing},   {StateMachine::StartGame, GameState::Playing},
        {StateMachine::EnterLevelEnd, GameState::LevelEnd}, {StateMachine::SuccessGame, GameState::Success},
        {StateMachine::FailGame, GameState::Fail},       {StateMachine::Initialize, GameState::Standby},
    };
    for (const Step& s : steps) {
        s.set();
        EXPECT_EQ(gm->gameState, s.expected);
    }
    StateMachine::StartGame();
    EXPECT_TRUE(StateMachine::isGamePlaying());
    EXPECT_FALSE(StateMachine::isGameSucceed());
    EXPECT_TRUE(journal.empty()); // setters raise nothing

    // A scene without a GameManager takes over here. The pointer kept by the fixture belongs to
    // the scene before it, so the rest goes through the static calls alone.
    SceneManager::Register("Empty", [](Scene&) {});
    SceneManager::LoadScene("Empty");
    SceneManager::EndFrame();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    StateMachine::FailGame(); // nothing to change, and no crash
    EXPECT_FALSE(StateMachine::isGameFailed());
}

} // namespace
} // namespace sf::game::test
