/*
 * Checks what pipes and breakable blocks do to the runner, and how a remote config switch changes
 * an obstacle as it is created. The switch suite sets the config first, creates one obstacle from
 * level data or from a hand-built template, and reads its active state and damage. The run suites
 * build a level, arm the gun, start play and step frames until the runner bounces or has passed
 * the rewards. They then compare the stickman count, the reported events, the money and the game
 * state with what the case expects.
 */
#include "game/objects/Obstacle.h"

#include "engine/physics/Collider.h"
#include "game/objects/BreakableObstacle.h"
#include "tests/game/objects/LevelObjectsFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace sf::game::test {
namespace {

struct SwitchCase {
    const char* name;
    const char* config;
    bool fromLevelFile;
    bool flagged; // the hand-built template's flag, or the record's
    bool active;
    int damage;
};

class ObstacleSwitchTest : public LevelObjectsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ObstacleSwitchTest, KillInstantlyRemovesOrArmsWhatTheTemplateSays) {
    const SwitchCase& c = GetParam();
    // This has to come before the obstacle exists, because the switch is applied while the
    // obstacle is being created.
    SetRemoteConfig(c.config);
    Obstacle* obstacle = nullptr;
    if (c.fromLevelFile) {
        LevelData data;
        ObstacleData record;
        record.position = {kAside, 0.0f, 10.0f};
        // Both branches use a damage of 2, so any other value at the end was put there by the
        // switch.
        record.damage = 2;
        record.disableOnRemoteConfig = c.flagged;
        data.obstacles = {record};
        Build(data);
        obstacle = scene().Find<Obstacle>(true);
    } else {
        EnsureLevel();
        const bool flagged = c.flagged;
        const Template t("Hand Pipe", [flagged](GameObject& o) {
            Obstacle& made = o.AddComponent<Obstacle>();
            made.damage = 2;
            made.disableOnRemoteConfig = flagged;
        });
        obstacle = scene().Instantiate(t, {kAside, 0.0f, 10.0f}, kIdentityRotation).GetComponent<Obstacle>();
    }
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->gameObject().activeSelf(), c.active);
    EXPECT_EQ(obstacle->damage, c.damage);
}

constexpr const char* kOn = R"({"obstacle_kill_instantly": true})";

// With the switch on, a hand-built obstacle is either deactivated or given kKillInstantlyDamage,
// depending on its flag. One from a level file stays active with damage 2 whatever its record
// says, since the record's values arrive after the creation step has run.
INSTANTIATE_TEST_SUITE_P(
    Switch, ObstacleSwitchTest,
    ::testing::Values(SwitchCase{"OffLeavesItAlone", "{}", false, true, true, 2},
                      SwitchCase{"OnRemovesAFlaggedOne", kOn, false, true, false, 2},
                      SwitchCase{"OnMakesAnUnflaggedOneDeadly", kOn, false, false, true,
                                 Obstacle::kKillInstantlyDamage},
                      SwitchCase{"OnGeneratedTakesTheFileDamage", kOn, true, false, true, 2},
                      // The creation step saw the template's flag, not the record's.
                      SwitchCase{"OnGeneratedFlagArrivesTooLate", kOn, true, true, true, 2}),
    [](const auto& param) { return std::string(param.param.name); });

// The shipped runner and templates in play: the runner steers nowhere and runs straight on.
class RunIntoTest : public LevelObjectsTest {
protected:
    // StartLevel comes last, so the stickmen and both speeds are in place before play begins. The
    // initial and the current speed are set to the same value, which lets the tests work out
    // distances from kSpeed.
    void Run(const LevelData& data, int stickmen) {
        Build(data);
        Arm(stickmen);
        runner->initialMovementSpeed = kSpeed;
        runner->movementSpeed = kSpeed;
        gm->StartLevel();
    }
    static constexpr float kSpeed = 10.0f;
};

TEST_F(RunIntoTest, APipeThrowsTheRunnerOverItCostsItsDamageAndIsReported) {
    LevelData data;
    ObstacleData pipe;
    pipe.position = {0.0f, 0.0f, 6.0f};
    pipe.obstacleType = ObstacleType::SinglePipe;
    pipe.damage = 2;
    data.obstacles = {pipe};
    Run(data, 3);
    Obstacle* obstacle = scene().Find<Obstacle>();
    ASSERT_NE(obstacle, nullptr);
    float contactZ = 0.0f;
    // The limit of 120 frames turns a missed pipe into a failed assertion instead of an endless
    // loop. At 10 units a second the pipe at z = 6 is reached after roughly 0.6 s.
    for (int i = 0; i < 120 && !runner->isBouncingBack; ++i) {
        Frame();
        // Read after the frame, so contactZ ends up as the position at the close of the frame in
        // which the bounce began.
        contactZ = runner->transform().position().z;
    }
    ASSERT_TRUE(runner->isBouncingBack) << "the runner reached the pipe";
    // Three stickmen less the pipe's damage of 2.
    EXPECT_EQ(gun->stickmenCount(), 1);
    EXPECT_FALSE(obstacle->GetComponent<Collider>()->enabled());
    const ServiceRecord* event = Event("collided_with_obstacle");
    ASSERT_NE(event, nullptr);
    // std::get throws if the parameter holds another type, so this also fixes the damage as a
    // 64-bit integer in the event.
    EXPECT_EQ(std::get<std::int64_t>(*event->params.Find("obstacle_damage")), 2);
    EXPECT_EQ(std::get<std::string>(*event->params.Find("obstacle_name")), obstacle->gameObject().name());
    RunFor(0.2f);
    // Plain running at 10 units a second would cover about 2.0 units in 0.2 s. Asking for 2.4
    // shows that the runner was thrown and did not merely run on.
    EXPECT_GE(runner->transform().position().z, contactZ + 2.4f - 1e-3f) << "thrown forward over the pipe";
    EXPECT_EQ(gm->gameState, GameState::Playing);
}

struct BlockRunCase {
    const char* name;
    int stickmen;
    bool pushedThrough;
    GameState state;
};

class RunIntoBlockTest : public RunIntoTest, public ::testing::WithParamInterface<BlockRunCase> {};

TEST_P(RunIntoBlockTest, ABlockTooToughToShootThrowsTheRunnerBackAndCostsItsDamage) {
    LevelData data;
    // The 1000 here stands where the shooting test below passes 1; it keeps the block standing
    // until the runner gets there.
    data.breakableObstacles = {BlockRecord(BreakableObstacleType::Money2, 1000, 2, 0.0f)};
    Run(data, GetParam().stickmen);
    BreakableObstacle* block = scene().Find<BreakableObstacle>();
    ASSERT_NE(block, nullptr);
    // The block may be destroyed during the run, which would leave the pointer dangling. The
    // handle can still be resolved afterwards and gives null once the object is gone.
    const Handle handle = block->gameObject().handle();
    float contactZ = 0.0f;
    for (int i = 0; i < 120 && !runner->isBouncingBack; ++i) {
        // Read before the frame, unlike in the pipe test, so contactZ is the last position before
        // the throw and the backward distance is measured from there.
        contactZ = runner->transform().position().z;
        Frame();
    }
    ASSERT_TRUE(runner->isBouncingBack) << "the runner reached the block";
    EXPECT_EQ(gun->stickmenCount(), GetParam().stickmen - 2);
    ASSERT_NE(Event("collided_with_breakable_obstacle"), nullptr);
    // Keeps the furthest point back over 12 frames, because the runner may already be moving
    // forward again by the last of them.
    float lowestZ = contactZ;
    for (int i = 0; i < 12; ++i) {
        Frame();
        lowestZ = std::min(lowestZ, runner->transform().position().z);
    }
    EXPECT_LT(lowestZ, contactZ - 0.5f) << "thrown back";
    EXPECT_EQ(Object::Resolve(handle) == nullptr, GetParam().pushedThrough);
    EXPECT_EQ(gm->gameState, GetParam().state);
    EXPECT_EQ(currency->GetTemporaryCurrencyCount(), 0) << "a block run into pays nothing";
}

// The block costs 2 stickmen. With 3, one is left, the block is destroyed and play goes on; with
// exactly 2, none is left, the block stays and the level fails.
INSTANTIATE_TEST_SUITE_P(Stickmen, RunIntoBlockTest,
                         ::testing::Values(BlockRunCase{"MorePushThrough", 3, true, GameState::Playing},
                                           BlockRunCase{"AsManyLoseThemAll", 2, false, GameState::Fail}),
                         [](const auto& param) { return std::string(param.param.name); });

struct PickupCase {
    const char* name;
    BreakableObstacleType type;
    int stickmen; // on the gun after the run: the armed one, the rewards and the start stickman
    int money;
};

class ShootAndCollectTest : public RunIntoTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(ShootAndCollectTest, TheGunBreaksTheBlockAndTheRunnerPicksUpWhatLandsAhead) {
    LevelData data;
    data.breakableObstacles = {BlockRecord(GetParam().type, 1, 1, 0.0f)};
    Run(data, 1);
    // The time limit ends the loop if the runner is stopped before z = 32. At 10 units a second
    // that distance takes a little over 3 s, so 10 s leaves ample room.
    while (runner->transform().position().z < 32.0f && Time::time() < 10.0f)
        Frame();
    RunFor(1.0f); // the last coins reach the counter
    EXPECT_EQ(scene().Find<BreakableObstacle>(), nullptr);
    EXPECT_FALSE(runner->isBouncingBack);
    EXPECT_EQ(gun->stickmenCount(), GetParam().stickmen);
    EXPECT_EQ(currency->GetTemporaryCurrencyCount(), GetParam().money);
}

// A stickman block takes the gun from 1 to 4 and pays nothing, while a money block leaves the gun
// at 1 and pays 2. Checking both numbers in both cases catches a reward going to the wrong place.
INSTANTIATE_TEST_SUITE_P(Rewards, ShootAndCollectTest,
                         ::testing::Values(PickupCase{"Stickmen", BreakableObstacleType::Stickman2, 4, 0},
                                           PickupCase{"Coins", BreakableObstacleType::Money2, 1, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace sf::game::test
