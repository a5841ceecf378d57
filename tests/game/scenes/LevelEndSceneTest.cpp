/*
 * Runs the shipped first level with scripted input from the opening touch to the cross finish and
 * checks which camera is live on the way. The fixture starts the game and keeps the camera brain.
 * The single test then steps frame by frame, using camera names to tell how far the level has
 * come. It skips the road by filling the gun and moving the runner close to the finish. Because
 * each stage builds on the state left by the one before, the steps cannot be reordered.
 */
#include "engine/animation/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/level/LevelGenerator.h"
#include "game/levelend/Finish.h"
#include "game/levelend/LevelEnd.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/StartStickman.h"
#include "game/player/LinearCharacterController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/GunProgressionSlide.h"
#include "tests/game/ShippedGameFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace sf::game::test {
namespace {

// The shipped first level, tapped into and run across its cross finish.
class LevelEndSceneTest : public ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        Input::SetSource(&script);
        // A failed fatal check in SetUp keeps the test body from running, so the test can use the
        // brain, the finish and the runner without checking them again.
        ASSERT_TRUE(StartGame());
        brain = SceneManager::Find<CameraBrain>();
        ASSERT_TRUE(brain && Finish::Instance() && LinearCharacterController::Instance());
    }
    static std::string Live() {
        const VirtualCamera* live = VirtualCamera::FindLive();
        return live ? live->gameObject().name() : "";
    }
    // Steps until camera `name` is live; false if it never is.
    bool StepUntilLive(const std::string& name, int limit = 600) {
        // The name is tested before each step, so a camera that is already live costs no frame,
        // and the loop gives up after `limit` steps.
        for (int i = 0; i < limit && Live() != name; ++i)
            Step();
        return Live() == name;
    }

    ScriptedInput script;
    CameraBrain* brain = nullptr;
};

TEST_F(LevelEndSceneTest, TheFirstTouchBlendsToTheRunAndTheFinishToTheLevelEndWhereTheLevelSucceeds) {
    Step(10);
    EXPECT_FALSE(Finish::Instance()->breakableLevelEnd->activeSelf()) << "the first level ends in the cross";
    EXPECT_TRUE(Finish::Instance()->crossLevelEnd->activeSelf());
    EXPECT_EQ(Live(), "Start Camera");
    EXPECT_EQ(brain->liveCamera(), VirtualCamera::FindLive());

    const Vec2 screen(static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight()));
    // The tap is booked two frames ahead so that it lies in the future when the stepping resumes:
    // at frame count 10 it falls on frame 12, in the middle of the screen.
    script.Tap(AtFrame(Time::frameCount() + 2), screen * 0.5f);
    ASSERT_TRUE(StepUntilLive("Run Camera", 30));
    Step();
    EXPECT_TRUE(brain->isBlending()) << "start to run";
    EXPECT_EQ(GunProgressionSlide::Instance()->transform().localScale(), Vec3(1.0f)) << "in with the run";
    const auto* start = StartStickman::Instance()->gameObject().GetComponent<CollectableStickman>();
    EXPECT_EQ(start->stickmanAnimator->currentClipName(), "Run") << "the start stickman runs along";
    EXPECT_EQ(GameManager::Instance()->gameState, GameState::Playing);

    // Skip the road: a few stickmen on the gun, the runner just before the finish.
    Gun* gun = GunManager::CurrentGun();
    ASSERT_NE(gun, nullptr);
    const Template& stickman = LevelGenerator::Instance()->_collectableStickmanPrefab;
    // Ends only because each AddToGun raises the count; a gun that is already full gets none.
    while (gun->stickmenCount() < gun->slotCount())
        gun->AddToGun(*SceneManager::activeScene()
                           ->Instantiate(stickman, {0, 0, 3}, kIdentityRotation)
                           .GetComponent<CollectableStickman>());
    // Taken before the finish, as the number that the level end must have thrown by the time it
    // succeeds.
    const int held = gun->stickmenCount();
    Transform& rig = LinearCharacterController::Instance()->transform();
    // Six units short of the finish along z: a finish at z 100 would put the runner at 94, so it
    // still crosses by running.
    rig.SetPosition({0.0f, 0.0f, Finish::Instance()->transform().position().z - 6.0f});

    ASSERT_TRUE(StepUntilLive("Level End Camera", 120));
    Step();
    EXPECT_TRUE(brain->isBlending()) << "run to level end";
    EXPECT_EQ(GunProgressionSlide::Instance()->transform().localScale(), Vec3(0.0f)) << "no weapons left to climb to";
    for (int i = 0; i < 600 && GameManager::Instance()->gameState != GameState::Success; ++i)
        Step();
    EXPECT_EQ(GameManager::Instance()->gameState, GameState::Success);
    EXPECT_EQ(LevelEnd::Instance()->thrownStickman, held);
    // Blocks count from zero, so with 5 stickmen held the message names block 4.
    EXPECT_GT(CurrencyManager::Instance()->multiplierAmount, 1.0f)
        << "block " << held - 1 << " sets the factor";
}

} // namespace
} // namespace sf::game::test
