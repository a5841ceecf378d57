// A small level whose road bends, with a breakable level end, played by the bot over the
// shipped content: the runner follows the road, crosses the finish, runs on into the course at
// the level end's speed, registers its segments and wins, at any frame length.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/SplineFollower.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/levelend/Finish.h"
#include "game/player/LinearCharacterController.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {
namespace {

namespace fs = std::filesystem;

constexpr float kLongestRun = 120.0f; // seconds of play; the level takes well under a minute

// The shipped content with the fixture as its only level file.
std::string ContentWithTheCurvedLevel() {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::path folder = fs::path(::testing::TempDir()) / ("curved-" + std::to_string(getpid()));
    folder /= fs::path(name).filename();
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(SF_SOURCE_DIR "/content"))
        if (entry.path().filename() != "LevelsData") fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
    fs::create_directory_symlink(SF_SOURCE_DIR "/tests/fixtures/curved-breakable/LevelsData", folder / "LevelsData");
    return folder.string();
}

class CurvedLevelEndTest : public ShippedGameTest, public ::testing::WithParamInterface<float> {};

TEST_P(CurvedLevelEndTest, TheBotRunsTheCourseBehindABendAndWins) {
    const float dt = GetParam();
    Application::SetContentFolder(ContentWithTheCurvedLevel());
    GameOptions options;
    const std::string config = Application::contentFolder() + "/../remote_config.json";
    std::ofstream(config) << R"({"level_end_damage_speed_multiplier": 1.5})"; // 1 by default
    options.remoteConfigPath = config;
    options.level = 1;
    options.autoplay = true;
    LoadGame(options);
    float runSpeed = 0.0f;      // the runner's speed before the finish
    float entrySpeed = 0.0f;    // and once in the course
    float entryFollow = 0.0f;   // the follower's, then
    float furthestAlong = 0.0f; // road distance
    float widestAside = 0.0f;   // furthest off the road's middle, in the course
    std::shared_ptr<const RoadPath> road;
    for (int frame = 0; frame < static_cast<int>(kLongestRun / dt) && !Application::isQuitRequested(); ++frame) {
        Input::BeginFrame();
        Frame(dt);
        const GameManager* gm = GameManager::Instance();
        const LinearCharacterController* runner = LinearCharacterController::Instance();
        if (!gm || !runner) continue;
        if (const LevelManager* levels = LevelManager::Instance())
            if (const Level* level = levels->GetCurrentLevelComponent()) road = level->roadPath;
        if (gm->gameState == GameState::Playing && !runner->isBouncingBack && runner->movementSpeed > 0.0f)
            runSpeed = runner->movementSpeed;
        if (gm->gameState != GameState::LevelEnd || !road) continue;
        const SplineFollower* follower = runner->GetComponent<SplineFollower>();
        if (entrySpeed == 0.0f && follower && !runner->isBouncingBack) {
            entrySpeed = runner->movementSpeed;
            entryFollow = follower->followSpeed;
        }
        const Vec3 at = road->ToRoad(runner->player.Get()->position());
        furthestAlong = std::max(furthestAlong, at.z);
        widestAside = std::max(widestAside, std::abs(at.x));
    }
    ASSERT_TRUE(Application::isQuitRequested()) << "the bot never ended the run";
    const AutoPlayer* bot = SceneManager::Find<AutoPlayer>();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->stopReason(), "played 1 level");
    ASSERT_NE(road, nullptr) << "the level's road bends";
    const GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->gameState, GameState::Success);

    const float finishAlong = road->ToRoad(Finish::Instance()->transform().position()).z;
    EXPECT_GT(furthestAlong, road->length() + 10.0f) << "into the course beyond the road's last point";
    EXPECT_GT(finishAlong, 0.0f);
    EXPECT_LT(widestAside, 3.0f) << "the course lies straight on along the road's last heading";
    EXPECT_GT(Prefs::GetInt("HighScoreIndex", 0), 0) << "the course's segments were met";
    EXPECT_FLOAT_EQ(entrySpeed, runSpeed * 1.5f);
    EXPECT_FLOAT_EQ(entryFollow, entrySpeed) << "the follower runs at the level end's speed";
}

INSTANTIATE_TEST_SUITE_P(Frames, CurvedLevelEndTest, ::testing::Values(1.0f / 60.0f, 0.1f, 1.0f / 3.0f),
                         [](const auto& test) { return "Dt" + std::to_string(static_cast<int>(test.param * 1000.0f)) + "ms"; });

} // namespace
} // namespace sf::game::test
