// The bot on small hand-made roads: what it steers to, seen where the runner actually is when it
// meets each object, and when it ends the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiFactory.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/RoadScanner.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/level/LevelGenerator.h"
#include "game/objects/Breakable.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/EscapingGiant.h"
#include "game/player/LinearCharacterController.h"
#include "game/player/Player.h"
#include "game/player/RunnerSettings.h"
#include "game/scenes/InitOrder.h"
#include "game/templates/LevelTemplates.h"
#include "game/templates/RunnerTemplate.h"
#include "game/ui/TemporaryUIObject.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The shipped runner at the start of a road that holds only the objects of a test, with the
// bot playing it.
class AutoPlayerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Application::SetContentFolder(SF_SOURCE_DIR "/content");
        settings = RunnerSettings::Load(Application::contentFolder());
    }


    // `extra` adds objects to the scene after the level is built.
    void Build(const LevelData& level, std::function<void(Scene&)> extra = {}) {
        SceneManager::Register("Road", [this, level, extra](Scene& scene) {
            scene.CreateGameObject("Managers").AddComponent<GameManager>().initOrder = InitOrder::Managers();
            RunnerTemplate::Build(scene, settings);
            LevelGenerator& generator = scene.CreateGameObject("Level Generator").AddComponent<LevelGenerator>();
            LevelTemplates::Supply(generator);
            generator.BuildLevel(level, "Road");
            if (extra) extra(scene);
            scene.CreateGameObject("Auto Player").AddComponent<AutoPlayer>();
        });
        SceneManager::LoadScene("Road");
        SceneManager::EndFrame();
        bot = SceneManager::Find<AutoPlayer>();
        ASSERT_NE(bot, nullptr);
    }
    // Seats `count` stickmen on the gun and starts the level without the overlay.
    void Start(int count) {
        Gun* gun = GunManager::CurrentGun();
        ASSERT_NE(gun, nullptr);
        for (int i = 0; i < count; ++i) {
            GameObject& stickman = SceneManager::activeScene()->Instantiate(LevelTemplates::CollectableStickman(),
                                                                            {0.0f, 0.0f, 0.0f}, kIdentityRotation);
            CollectableStickman& collectable = *stickman.GetComponent<CollectableStickman>();
            collectable.Init();
            gun->AddToGun(collectable);
        }
        GameManager::Instance()->StartLevel();
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Input::BeginFrame();
            Frame(kDt);
        }
    }
    static Transform& Character() { return *LinearCharacterController::Instance()->player.Get(); }
    // The stickman waiting on the road at `x`, before anything moved it.
    static Ref<CollectableStickman> RoadStickmanAt(float x) {
        for (CollectableStickman* s : SceneManager::FindAll<CollectableStickman>())
            if (std::abs(s->transform().position().x - x) < 1e-3f) return s;
        return {};
    }
    static bool OnTheGun(const Ref<CollectableStickman>& stickman) {
        const Gun* gun = GunManager::CurrentGun();
        return gun && std::find(gun->collectedStickmen.begin(), gun->collectedStickmen.end(), stickman) !=
                          gun->collectedStickmen.end();
    }
    // Runs until the front of the runner's contact volume reaches `z`; the character's x there.
    static float XWhenMeeting(float z) {
        const CapsuleCollider* volume = Player::Instance()->contactVolume.Get();
        for (int i = 0; i < 600 && volume->bounds().max.z < z; ++i) Step();
        return Character().position().x;
    }
    // Runs until the character is at `z`.
    static void RunTo(float z) {
        for (int i = 0; i < 600 && Character().position().z < z; ++i) Step();
    }

    RunnerSettings settings; // the shipped runner unless a test says otherwise
    AutoPlayer* bot = nullptr;
};

// A road whose finish lies beyond anything a test runs to.
LevelData Road() {
    LevelData level;
    level.finishData.position = {0.0f, 0.0f, 1000.0f};
    return level;
}

LevelData Gates(int left, int right, float z) {
    LevelData level = Road();
    level.mathGates.push_back({.position = {0.0f, 0.0f, z},
                               .leftGateValue = left,
                               .rightGateValue = right,
                               .isLeftGateActive = true,
                               .isRightGateActive = true});
    return level;
}

struct GateCase {
    const char* name;
    int left, right;
    float expectedSide; // -1 left panel, +1 right panel
};

class AutoPlayerGateTest : public AutoPlayerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AutoPlayerGateTest, PassesThePanelThatLeavesMoreStickmen) {
    const GateCase c = GetParam();
    Build(Gates(c.left, c.right, 22.0f));
    Start(3);
    const float x = XWhenMeeting(21.8f);
    // The panels span 0.1 to 2.9 units either side of the middle.
    EXPECT_GT(x * c.expectedSide, 0.5f) << "x " << x;
    EXPECT_LT(x * c.expectedSide, 2.6f) << "x " << x;
}

INSTANTIATE_TEST_SUITE_P(Bot, AutoPlayerGateTest,
                         ::testing::Values(GateCase{"PlusThreeLeft", 3, -2, -1.0f},
                                           GateCase{"PlusThreeRight", -2, 3, 1.0f},
                                           GateCase{"TheBiggerGain", 1, 4, 1.0f},
                                           GateCase{"TheSmallerLoss", -1, -3, -1.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AutoPlayerTest, AOneSidedGateThatTakesAwayIsPassedBy) {
    LevelData level = Gates(0, -3, 22.0f);
    level.mathGates.front().isLeftGateActive = false;
    Build(level);
    Start(3);
    EXPECT_LT(XWhenMeeting(21.8f), -0.3f) << "the empty side, not the gate that would empty the gun";
}

TEST_F(AutoPlayerTest, LeavesTheLaneOfAnObstacle) {
    LevelData level = Road();
    level.obstacles.push_back({.position = {0.0f, 0.0f, 20.0f}, .obstacleType = ObstacleType::SinglePipe, .damage = 1});
    Build(level);
    Start(3);
    ASSERT_NEAR(Character().position().x, 0.0f, 1e-4f) << "the runner starts in the obstacle's lane";
    // A single pipe spans 1.4 either side; the runner is 0.4 wide each way.
    EXPECT_GT(std::abs(XWhenMeeting(19.7f)), 1.8f);
}

// The runner's contact volume reaches ahead of the character along its weapon: it meets the pipe
// before the stickman beside it, so the stickman must be fetched from clear of the pipe.
TEST_F(AutoPlayerTest, FetchesAStickmanBesideAnObstacleFromClearOfIt) {
    LevelData level = Road();
    level.collectableStickmans.push_back({.position = {2.2f, 0.0f, 58.0f}});
    level.obstacles.push_back({.position = {0.0f, 0.0f, 60.0f}, .obstacleType = ObstacleType::DoublePipe, .damage = 1});
    Build(level);
    const Ref<CollectableStickman> stickman = RoadStickmanAt(2.2f);
    ASSERT_TRUE(stickman);
    Start(1);
    // The double pipe spans 1.4 either side of the middle; the runner is 0.4 wide each way.
    EXPECT_GT(XWhenMeeting(59.7f), 1.8f);
    RunTo(61.0f);
    EXPECT_TRUE(OnTheGun(stickman));
}

struct BreakableCase {
    const char* name;
    int damage, health, stickmen;
    bool shootable; // the pistol wears it down before the runner gets there
};

class AutoPlayerBreakableTest : public AutoPlayerTest, public ::testing::WithParamInterface<BreakableCase> {};

TEST_P(AutoPlayerBreakableTest, ShootsWhatItCanBreakInTimeAndGoesAroundTheRest) {
    const BreakableCase c = GetParam();
    LevelData level = Road();
    level.breakableObstacles.push_back({.position = {0.0f, 0.0f, 24.0f},
                                        .damage = c.damage,
                                        .health = c.health,
                                        .obstacleType = BreakableObstacleType::Stickman2});
    Build(level);
    Start(c.stickmen);
    const Ref<Breakable> block = SceneManager::Find<Breakable>();
    ASSERT_TRUE(block);
    const float x = XWhenMeeting(23.4f);
    if (c.shootable) {
        EXPECT_FALSE(block) << "broken by the gun before the runner reached it";
        return;
    }
    // The block spans 0.9 either side of its middle.
    EXPECT_GT(std::abs(x), 1.3f) << "x " << x;
    EXPECT_TRUE(block) << "nobody shot it down";
}

INSTANTIATE_TEST_SUITE_P(Bot, AutoPlayerBreakableTest,
                         ::testing::Values(BreakableCase{"TooToughForThreeStickmen", 5, 40, 3, false},
                                           BreakableCase{"WornDownByThePistol", 5, 3, 3, true}),
                         [](const auto& test) { return std::string(test.param.name); });

struct PickupCase {
    const char* name;
    float x;
    bool money;
};

class AutoPlayerPickupTest : public AutoPlayerTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(AutoPlayerPickupTest, FetchesWhatLiesOnTheRoadWithinItsBounds) {
    const PickupCase c = GetParam();
    LevelData level = Road();
    if (c.money)
        level.moneyDatas.push_back({.position = {c.x, 0.5f, 20.0f}});
    else
        level.collectableStickmans.push_back({.position = {c.x, 0.0f, 20.0f}});
    Build(level);
    Start(1);
    const float x = XWhenMeeting(19.6f);
    EXPECT_NEAR(x, std::clamp(c.x, -2.5f, 2.5f), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Bot, AutoPlayerPickupTest,
                         ::testing::Values(PickupCase{"StickmanRight", 2.0f, false},
                                           PickupCase{"MoneyLeft", -2.0f, true},
                                           PickupCase{"StickmanAtTheRoadEdge", 2.8f, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// On a road wider than one drag across the screen, from one side to the other.
// What the bot sees: an object is met when the front of the runner's contact volume, which runs
// along the weapon ahead of the character, reaches its near face.
TEST_F(AutoPlayerTest, SeesWhereTheContactVolumeMeetsEachObject) {
    LevelData level = Road();
    level.obstacles.push_back({.position = {0.0f, 0.0f, 20.0f}, .obstacleType = ObstacleType::SinglePipe, .damage = 1});
    level.collectableStickmans.push_back({.position = {1.5f, 0.0f, 10.0f}});
    Build(level);
    RoadScanner scanner;
    RunnerView view;
    ASSERT_TRUE(scanner.ReadRunner(view));
    const Bounds volume = Player::Instance()->contactVolume.Get()->bounds();
    EXPECT_FLOAT_EQ(view.z + view.contactAhead, volume.max.z);
    EXPECT_FLOAT_EQ(view.z - view.contactBehind, volume.min.z);
    std::vector<RoadThing> ahead;
    ahead.reserve(RoadScanner::kReserved);
    scanner.ReadAhead(view, 30.0f, ahead);
    ASSERT_EQ(ahead.size(), 2u);
    EXPECT_EQ(ahead[0].kind, RoadThingKind::Stickman);
    EXPECT_NEAR(ahead[0].z, 9.6f - view.contactAhead, 1e-3f);
    EXPECT_NEAR(ahead[0].endZ, 10.4f + view.contactBehind, 1e-3f);
    EXPECT_NEAR(ahead[0].minX, 1.1f, 1e-3f);
    EXPECT_EQ(ahead[1].kind, RoadThingKind::Obstacle);
    EXPECT_NEAR(ahead[1].z, 19.7f - view.contactAhead, 1e-3f);
    EXPECT_EQ(ahead[1].damage, 1);
}

// A giant standing on the road is a target worth its stickmen; once it runs off, the bot lets it go.
TEST_F(AutoPlayerTest, SeesAStandingGiantAsATargetAndLetsARunningOneGo) {
    LevelData level = Road();
    EscapingGiantData giant;
    giant.position = {0.0f, 0.0f, 20.0f};
    giant.health = 100;
    giant.rewardStickmanCount = 10;
    giant.giantSize = 4.0f;
    level.escapingGiants = {giant};
    Build(level);
    RoadScanner scanner;
    RunnerView view;
    ASSERT_TRUE(scanner.ReadRunner(view));
    std::vector<RoadThing> ahead;
    ahead.reserve(RoadScanner::kReserved);
    scanner.ReadAhead(view, 30.0f, ahead);
    ASSERT_EQ(ahead.size(), 1u);
    EXPECT_EQ(ahead[0].kind, RoadThingKind::Giant);
    EXPECT_EQ(ahead[0].damage, 0);
    EXPECT_FLOAT_EQ(ahead[0].worth, 10.0f);
    SceneManager::FindAll<EscapingGiant>().front()->TakeDamage(30); // 70 %: it runs, freeing three
    scanner.ReadAhead(view, 30.0f, ahead);
    EXPECT_TRUE(std::none_of(ahead.begin(), ahead.end(), [](const RoadThing& t) { return t.kind == RoadThingKind::Giant; }));
}

struct WorthCase {
    const char* name;
    BreakableObstacleType type;
    float worth; // in stickmen
};

class AutoPlayerWorthTest : public AutoPlayerTest, public ::testing::WithParamInterface<WorthCase> {};

TEST_P(AutoPlayerWorthTest, ABlockIsWorthTheRewardsItHolds) {
    LevelData level = Road();
    level.breakableObstacles.push_back({.position = {0.0f, 0.0f, 20.0f}, .damage = 1, .health = 5, .obstacleType = GetParam().type});
    Build(level);
    const Breakable* block = SceneManager::Find<Breakable>();
    ASSERT_NE(block, nullptr);
    EXPECT_NEAR(RoadScanner::Worth(*block), GetParam().worth, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Bot, AutoPlayerWorthTest,
                         ::testing::Values(WorthCase{"Empty", BreakableObstacleType::Empty, 0.0f},
                                           WorthCase{"Money1", BreakableObstacleType::Money1, RoadPlanner::kMoneyWorth},
                                           WorthCase{"Money5", BreakableObstacleType::Money5, 5.0f * RoadPlanner::kMoneyWorth},
                                           WorthCase{"Stickman1", BreakableObstacleType::Stickman1, 1.0f},
                                           WorthCase{"Stickman7", BreakableObstacleType::Stickman7, 7.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AutoPlayerTest, GripsAgainWhenTheDragWouldLeaveTheScreen) {
    settings.boundsLow = -6.0f;
    settings.boundsHigh = 6.0f;
    LevelData level = Road();
    level.collectableStickmans.push_back({.position = {-5.5f, 0.0f, 12.0f}});
    level.collectableStickmans.push_back({.position = {5.5f, 0.0f, 30.0f}});
    Build(level);
    const Ref<CollectableStickman> left = RoadStickmanAt(-5.5f), right = RoadStickmanAt(5.5f);
    ASSERT_TRUE(left && right);
    Start(1);
    RunTo(31.0f);
    EXPECT_TRUE(OnTheGun(left));
    EXPECT_TRUE(OnTheGun(right));
}

TEST_F(AutoPlayerTest, ItsPressOnTheOverlayStartsTheLevelAndStaysDownToSteer) {
    Build(Gates(3, -2, 30.0f), [](Scene& scene) { TemporaryUIObject::Create(ui::UiFactory::CreateCanvas(scene, "Canvas")); });
    ASSERT_EQ(GameManager::Instance()->gameState, GameState::Standby);
    Step(3);
    EXPECT_EQ(GameManager::Instance()->gameState, GameState::Playing);
    EXPECT_TRUE(bot->fingerDown());
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_LT(XWhenMeeting(29.8f), -0.5f) << "the starting finger steers";
}

struct OutcomeCase {
    const char* name;
    bool success;
};

class AutoPlayerOutcomeTest : public AutoPlayerTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(AutoPlayerOutcomeTest, LetsGoAtTheOutcomeAndQuitsOnceItHadTimeToShow) {
    Build(Road());
    Start(2);
    Step(30);
    ASSERT_TRUE(bot->fingerDown());
    GameManager* gm = GameManager::Instance();
    if (GetParam().success)
        gm->SuccessLevel(1.5f);
    else
        gm->CheckLevelFailed(1.0f);
    Step(2);
    EXPECT_FALSE(bot->fingerDown());
    Step(static_cast<int>(AutoPlayer::kOutcomeSeconds / kDt) - 10);
    EXPECT_FALSE(Application::isQuitRequested()) << "the outcome is still showing";
    Step(20);
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_EQ(bot->stopReason(), std::string("the level ended: ") + (GetParam().success ? "Success" : "Fail"));
}

INSTANTIATE_TEST_SUITE_P(Bot, AutoPlayerOutcomeTest,
                         ::testing::Values(OutcomeCase{"Success", true}, OutcomeCase{"Fail", false}),
                         [](const auto& test) { return std::string(test.param.name); });

// Whatever the level does, the bot never plays on forever.
TEST_F(AutoPlayerTest, StopsWhenTheRunnerRunsPastAFinishThatEndsNothing) {
    LevelData level = Road();
    level.finishData.position = {0.0f, 0.0f, -5.0f}; // behind the start: never crossed
    level.finishData.finishType = FinishType::Cross;   // the course would lie under the whole road
    Build(level);
    Start(1);
    for (int i = 0; i < 600 && !Application::isQuitRequested(); ++i) Step();
    ASSERT_TRUE(Application::isQuitRequested());
    EXPECT_EQ(bot->stopReason(), "the runner passed the finish and the level did not end");
    EXPECT_GT(Character().position().z, -5.0f + AutoPlayer::kPastFinish);
    EXPECT_EQ(GameManager::Instance()->gameState, GameState::Playing);
}

// The cross level end stops the runner's own running and carries it far down the course.
TEST_F(AutoPlayerTest, ARunnerCarriedOnPastTheFinishIsNoMissedFinish) {
    LevelData level = Road();
    level.finishData.position = {0.0f, 0.0f, -5.0f};
    Build(level);
    Start(1);
    LinearCharacterController* runner = LinearCharacterController::Instance();
    runner->Disable();
    for (int i = 0; i < 120; ++i) {
        runner->transform().SetPosition(runner->transform().position() + Vec3(0.0f, 0.0f, 0.5f));
        Step();
    }
    EXPECT_GT(Character().position().z, -5.0f + AutoPlayer::kPastFinish);
    EXPECT_FALSE(Application::isQuitRequested()) << bot->stopReason();
}

TEST_F(AutoPlayerTest, StopsWhenTheLevelLastsFarTooLong) {
    LevelData level = Road();
    level.finishData.position = {0.0f, 0.0f, 1e6f}; // out of reach for the whole run
    Build(level);
    Start(1);
    constexpr float kLongFrame = 0.25f; // the same play time in few frames
    for (int i = 0; i < static_cast<int>(AutoPlayer::kLongestLevel / kLongFrame) + 4 && !Application::isQuitRequested(); ++i) {
        Input::BeginFrame();
        Frame(kLongFrame);
    }
    ASSERT_TRUE(Application::isQuitRequested());
    EXPECT_EQ(bot->stopReason(), "the level did not end within 600.0 s");
    EXPECT_GE(Time::time(), AutoPlayer::kLongestLevel);
}

TEST_F(AutoPlayerTest, StopsWhenNothingLetsTheLevelStart) {
    Build(Road()); // no overlay to tap
    const int frames = static_cast<int>(AutoPlayer::kStallSeconds / kDt);
    Step(frames - 10);
    EXPECT_FALSE(Application::isQuitRequested());
    Step(20);
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_EQ(GameManager::Instance()->gameState, GameState::Standby);
}

} // namespace
} // namespace sf::game::test
