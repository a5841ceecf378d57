#include "game/player/PathFollowCharacterController.h"

#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace sf::game::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A rig on a straight 100-unit path along +x (so the path, not the world forward axis, carries
// it), its character and model below it, run frame by frame with input first.
class PathFollowTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Path", [](Scene&) {});
        SceneManager::LoadScene("Path");
        SceneManager::EndFrame();
        Scene& scene = *SceneManager::activeScene();
        GameObject& rig = scene.CreateGameObject("Rig");
        follower = &rig.AddComponent<SplineFollower>();
        follower->SetSpline(
            std::make_shared<const Spline>(std::vector<Vec3>{{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}));
        GameObject& character = scene.CreateGameObject("Player", &rig.transform());
        GameObject& model = scene.CreateGameObject("Model", &character.transform());
        controller = &rig.AddComponent<PathFollowCharacterController>();
        controller->player = character.transform();
        controller->playerModel = model.transform();
        controller->movementSpeed = 5.0f;
        controller->maxHorizontalSpeed = 1000.0f;
        controller->dragMultiplier = 4.0f;
        controller->bounds = {-2.0f, 2.0f};
        controller->Init();
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Input::BeginFrame();
            SceneManager::Tick(kDt);
            SceneManager::EndFrame();
        }
    }
    static float Pixel(float fraction) { return fraction * static_cast<float>(Input::screenWidth()); }
    static void Press(float fraction) {
        Input::events().PointerDown(1, {Pixel(fraction), 300.0f});
        Step();
    }
    static void DragTo(float fraction) {
        Input::events().PointerMove(1, {Pixel(fraction), 300.0f});
        Step();
    }
    static void Release() {
        Input::events().PointerUp(1, {0.0f, 300.0f});
        Step();
    }
    [[nodiscard]] float X() const { return controller->GetXPos(); }
    [[nodiscard]] float Height() const { return controller->player.Get()->localPosition().y; }
    [[nodiscard]] float Along() const { return follower->distance(); }
    [[nodiscard]] float Yaw() const { // in (-180, 180]
        const float yaw = QuatToEuler(controller->playerModel.Get()->localRotation()).y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }

    SplineFollower* follower = nullptr;
    PathFollowCharacterController* controller = nullptr;
};

TEST_F(PathFollowTest, RunsAlongThePathAndSteersInsideTheBounds) {
    Step(60);
    EXPECT_NEAR(Along(), 5.0f, 1e-3f);
    EXPECT_NEAR(controller->transform().position().x, 5.0f, 1e-3f); // along the path, not along +z
    struct Case {
        float finger;   // fraction of the screen width
        float expected; // character local x
    };
    // Pressed at the middle: a quarter screen right is 1 unit, far past the edge stops at the bound.
    const Case cases[] = {{0.75f, 1.0f}, {0.25f, -1.0f}, {2.0f, 2.0f}, {-1.0f, -2.0f}};
    Press(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finger);
        DragTo(c.finger);
        EXPECT_NEAR(X(), c.expected, 1e-3f);
    }
    // A new press starts from where the character is: pressing again without moving keeps it.
    DragTo(0.75f);
    Release();
    Press(0.1f);
    EXPECT_NEAR(X(), 1.0f, 1e-3f);
}

TEST_F(PathFollowTest, AReleasedCharacterStaysButNarrowedBoundsPullItIn) {
    Press(0.5f);
    DragTo(0.9f);
    Release();
    EXPECT_NEAR(X(), 1.6f, 1e-3f);
    Step(30);
    EXPECT_NEAR(X(), 1.6f, 1e-3f);
    controller->ChangeBounds({-1.0f, 1.0f}, 0.5f);
    Step(40);
    EXPECT_EQ(controller->bounds, Vec2(-1.0f, 1.0f));
    EXPECT_NEAR(X(), 1.0f, 1e-3f);
    EXPECT_EQ(controller->transform().position().z, 0.0f); // the rig did not slide
}

TEST_F(PathFollowTest, StopOnReleaseRunsOnlyWhilePressed) {
    controller->stopMovementOnRelease = true;
    Press(0.5f);
    Step(59); // one second held, counting the press frame
    EXPECT_NEAR(Along(), 5.0f, 1e-3f);
    Release();
    const float atRelease = Along();
    Step(60);
    EXPECT_FLOAT_EQ(Along(), atRelease);
    Press(0.5f);
    Step(10);
    EXPECT_GT(Along(), atRelease + 0.5f);
}

TEST_F(PathFollowTest, BounceRunsBackAlongThePathWhileTheCharacterHops) {
    Step(120); // 10 units along
    controller->BounceBack(2.0f, 1.5f, 0.4f);
    controller->BounceBack(9.0f, 9.0f, 0.1f); // dropped: a bounce is running
    Step(12);                                 // 0.2 s: half way back and at the top of the hop
    EXPECT_NEAR(Along(), 9.0f, 0.1f);
    EXPECT_NEAR(controller->playerHeight, 1.5f, 1e-3f);
    Step();
    EXPECT_NEAR(Height(), 1.5f, 0.05f); // the character follows a frame behind, on its way down
    Step(12);                           // the second half starts the frame the first ends
    EXPECT_NEAR(Along(), 8.0f, 0.1f);
    EXPECT_NEAR(controller->playerHeight, 0.0f, 1e-3f);
    EXPECT_FALSE(controller->isBouncingBack);
    EXPECT_EQ(follower->direction, FollowDirection::Forward);
    EXPECT_FLOAT_EQ(controller->movementSpeed, 5.0f);
    const float back = Along();
    Step(60);
    EXPECT_NEAR(Along(), back + 5.0f, 0.1f);
}

TEST_F(PathFollowTest, ANegativeBounceThrowsTheRigForward) {
    Step(60); // 5 units along
    controller->BounceBack(-6.0f, 1.0f, 0.5f);
    Step(31);
    EXPECT_NEAR(Along(), 11.0f, 0.2f);
    EXPECT_FALSE(controller->isBouncingBack);
    EXPECT_FLOAT_EQ(controller->movementSpeed, 5.0f);
}

TEST_F(PathFollowTest, SpeedChangesTouchOnlyTheFollower) {
    controller->SetMovementSpeed(0.0f);
    Step(60);
    EXPECT_EQ(Along(), 0.0f);
    EXPECT_FLOAT_EQ(controller->movementSpeed, 5.0f);
    controller->StartMovement();
    Step(60);
    EXPECT_NEAR(Along(), 5.0f, 1e-3f);
    controller->StopMovement();
    Step(60);
    EXPECT_NEAR(Along(), 5.0f, 1e-3f);
}

// The breakable level end's speed-up moves the rig, not only the number; a rig stopped on
// release stays stopped and runs at the new speed once pressed.
TEST_F(PathFollowTest, ASpeedUpReachesTheFollower) {
    controller->MultiplyMovementSpeed(2.0f);
    EXPECT_FLOAT_EQ(controller->movementSpeed, 10.0f);
    Step(60);
    EXPECT_NEAR(Along(), 10.0f, 1e-3f);
    controller->StopMovement();
    controller->MultiplyMovementSpeed(1.5f);
    Step(60);
    EXPECT_NEAR(Along(), 10.0f, 1e-3f);
    controller->StartMovement();
    Step(60);
    EXPECT_NEAR(Along(), 25.0f, 1e-3f);
}

TEST_F(PathFollowTest, APullBackRunsTheRigBackAlongThePath) {
    Step(240); // 20 units along
    controller->Disable();
    controller->PullBack(8.0f, 0.25f);
    Step(20);
    EXPECT_NEAR(Along(), 12.0f, 1e-3f);
    EXPECT_NEAR(controller->transform().position().x, 12.0f, 1e-3f);
}

TEST_F(PathFollowTest, DisableStopsTheRigAndTheSteeringEnableResumes) {
    Step(60);
    controller->Disable();
    Press(0.5f);
    DragTo(0.9f);
    Step(60);
    EXPECT_NEAR(Along(), 5.0f, 1e-3f);
    EXPECT_EQ(X(), 0.0f);
    controller->Enable();
    Step(60);
    EXPECT_NEAR(Along(), 10.0f, 0.1f);
}

TEST_F(PathFollowTest, ANewPathIsFollowedFromItsStart) {
    Step(60);
    controller->ChangeFollowPath(
        std::make_shared<const Spline>(std::vector<Vec3>{{0, 0, 20}, {0, 0, 60}}, "side road"));
    EXPECT_EQ(Along(), 0.0f);
    Step(60);
    EXPECT_NEAR(controller->transform().position().z, 25.0f, 1e-3f);
}

TEST_F(PathFollowTest, ModelYawsTowardTheSidewaysMotionWithinItsBounds) {
    controller->maxRotationDelta = 10000.0f;
    Press(0.5f);
    DragTo(0.6f); // 0.4 units in a frame: 0.4 × 3000 × dt = 20 degrees
    EXPECT_NEAR(Yaw(), 20.0f, 1e-2f);
    DragTo(0.9f); // 1.2 units: far past the 45 degree bound
    EXPECT_NEAR(Yaw(), 45.0f, 1e-2f);
    DragTo(0.5f);
    EXPECT_NEAR(Yaw(), -45.0f, 1e-2f);
    Step(); // settled: no sideways motion, no yaw
    EXPECT_NEAR(Yaw(), 0.0f, 1e-2f);
}

} // namespace
} // namespace sf::game::test
