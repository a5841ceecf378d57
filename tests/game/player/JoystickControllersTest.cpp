/*
 * Plays touch input into two character controllers, one steered by an on-screen stick and one by
 * horizontal drags, and checks the motion that comes out. A shared fixture loads an empty scene
 * and turns every pointer event into one complete frame, so the state read after a press, drag or
 * release already reflects it. The stick fixture adds a canvas, a stick, a body and a marker
 * object; the drag fixture needs just the controller. Both run one frame at the end of SetUp,
 * before a test sends its first touch.
 */
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/player/RotationalCharacterController.h"
#include "game/player/TopDownCharacterController.h"
#include "tests/game/GameFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace sf::game::test {
namespace {

// A fixed step makes frame counts readable as time: 60 frames are one second, 180 are three.
constexpr float kDt = 1.0f / 60.0f;

class ControllerSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Open ground", [](Scene&) {});
        SceneManager::LoadScene("Open ground");
        // scene() dereferences the active scene, so the load and this end of frame have to come
        // before its first use.
        SceneManager::EndFrame();
    }
    static Scene& scene() { return *SceneManager::activeScene(); }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Input begins its frame before the scene ticks, so that an event queued since the
            // last frame is visible to the components in this one.
            Input::BeginFrame();
            SceneManager::Tick(kDt);
            SceneManager::EndFrame();
        }
    }
    static void Press(Vec2 pixel) {
        Input::events().PointerDown(1, pixel);
        Step();
    }
    static void DragTo(Vec2 pixel) {
        Input::events().PointerMove(1, pixel);
        Step();
    }
    static void Release() {
        // The release is reported at the screen origin, not where the finger last was. If that
        // point counted as a drag, the two-drag heading test would lose its first 45 degrees.
        Input::events().PointerUp(1, {0.0f, 0.0f});
        Step();
    }
};

// A character with a free body on flat ground and a stick of radius 100 pixels at (200, 200)
// of the screen, its lower left corner.
class TopDownTest : public ControllerSceneTest {
protected:
    void SetUp() override {
        ControllerSceneTest::SetUp();
        GameObject& canvasObject = ui::UiFactory::CreateCanvas(scene(), "Canvas");
        const Vec2 screen{static_cast<float>(Input::screenWidth()),
                          static_cast<float>(Input::screenHeight())};
        ui::Canvas& canvas = *canvasObject.GetComponent<ui::Canvas>();
        canvas.referenceResolution = screen; // one canvas unit per pixel
        canvas.SetScreenSize(screen);
        stick = &ui::UiFactory::CreateJoystick(canvasObject, "Stick", 200.0f);
        ui::RectTransform& area = ui::RectTransform::Of(stick->gameObject());
        // Both anchors sit in the lower left corner, so the anchored position below is measured
        // from there in pixels.
        area.SetAnchors({0, 0}, {0, 0});
        area.SetAnchoredPosition({200, 200});
        // Without a dead zone the push maps straight to speed, which the half-push cases rely on.
        stick->deadZone = 0.0f;
        GameObject& character = scene().CreateGameObject("Walker");
        character.transform().SetPosition({3, 0, 4});
        Rigidbody& body = character.AddComponent<Rigidbody>();
        // Falling would add to the velocity, whose full length the tests compare with the walking
        // speed.
        body.useGravity = false;
        character.AddComponent<CapsuleCollider>();
        indicator = &scene().CreateGameObject("Indicator").transform();
        controller = &character.AddComponent<TopDownCharacterController>();
        controller->directionIndicator = *indicator;
        // The stick was created before the controller, and this frame completes the start-up,
        // because the first test reads _joystick without stepping again.
        Step();
    }
    // Turns a push in -1..1 per axis into a pixel around the stick's centre: (0, 0.5) becomes
    // (200, 250).
    static Vec2 Stick(float x, float y) { return {200.0f + 100.0f * x, 200.0f + 100.0f * y}; }
    [[nodiscard]] Vec3 Position() const { return controller->transform().position(); }
    [[nodiscard]] Vec3 Velocity() const { return controller->GetComponent<Rigidbody>()->velocity; }

    ui::Joystick* stick = nullptr;
    Transform* indicator = nullptr;
    TopDownCharacterController* controller = nullptr;
};

TEST_F(TopDownTest, FindsTheSceneStickAndMarksWhereItPoints) {
    EXPECT_EQ(controller->_joystick.Get(), stick);
    Press(Stick(0.0f, 1.0f));
    const Vec3 marker = indicator->position();
    // The marker is compared with the character's place after the same frame, not with its
    // starting point: 2 units ahead and 0.98 below for a full push.
    EXPECT_NEAR(marker.x, Position().x, 1e-3f);
    EXPECT_NEAR(marker.y, Position().y - 0.98f, 1e-3f);
    EXPECT_NEAR(marker.z, Position().z + 2.0f, 1e-3f);
}

TEST_F(TopDownTest, WalksTowardTheStickAtTheSpeedOfThePush) {
    struct Case {
        const char* what;
        Vec2 push;
        Vec3 heading; // where it ends up walking
        float speed;
    };
    // Speed is the push length times 3, so half a push gives 1.5. The cases share one character,
    // so each starts from the heading the previous one left, and "half back" has to turn from
    // facing right.
    const Case cases[] = {
        {"full forward", {0.0f, 1.0f}, {0, 0, 1}, 3.0f},
        {"half forward", {0.0f, 0.5f}, {0, 0, 1}, 1.5f},
        {"full right", {1.0f, 0.0f}, {1, 0, 0}, 3.0f},
        {"half back", {0.0f, -0.5f}, {0, 0, -1}, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Press(Stick(c.push.x, c.push.y));
        Step(180); // the aim point catches up with the marker and the turn settles
        const Vec3 v = Velocity();
        EXPECT_NEAR(glm::length(v), c.speed, 1e-2f);
        // Dividing by the expected speed leaves a direction of length one: (3, 0, 0) / 3 gives (1,
        // 0, 0).
        EXPECT_NEAR(v.x / c.speed, c.heading.x, 1e-2f);
        EXPECT_NEAR(v.z / c.speed, c.heading.z, 1e-2f);
        EXPECT_NEAR(controller->transform().forward().x, c.heading.x, 1e-2f);
        Release();
    }
}

TEST_F(TopDownTest, LettingGoStopsAtOnceAndTheBodyReallyMoves) {
    Press(Stick(0.0f, 1.0f));
    Step(120);
    const Vec3 moving = Position();
    // The walk starts at z = 4. Two seconds at 3 units a second allow about 6 units; asking for
    // more than 2 leaves room for the start.
    EXPECT_GT(moving.z, 4.0f + 2.0f); // carried by its body over two seconds
    Release();
    // An exact comparison: the velocity is cleared in the release frame, not slowed down over
    // several.
    EXPECT_EQ(Velocity(), Vec3s::zero);
    Step(30);
    EXPECT_NEAR(glm::length(Position() - moving), 0.0f, 0.06f); // at most the release frame's step
}

TEST_F(TopDownTest, TurnsWithTheStickAndDisablingStops) {
    Press(Stick(0.0f, 1.0f));
    Step(180);
    DragTo(Stick(-1.0f, 0.0f)); // a quarter turn left
    Step(60);
    EXPECT_NEAR(controller->transform().forward().x, -1.0f, 1e-2f);
    // One second after the drag the walk is to the left at nearly the full 3 units a second.
    EXPECT_LT(Velocity().x, -2.9f);
    // The finger stays on the stick from here to the end, so the new speed must apply to a push
    // already under way, and disabling must stop the character in spite of that push.
    controller->SetSpeed(6.0f);
    Step(180);
    EXPECT_NEAR(glm::length(Velocity()), 6.0f, 1e-2f);
    controller->DisableController();
    Step(10);
    EXPECT_EQ(Velocity(), Vec3s::zero);
    EXPECT_FALSE(controller->enabled());
}

class RotationalTest : public ControllerSceneTest {
protected:
    void SetUp() override {
        ControllerSceneTest::SetUp();
        controller = &scene().CreateGameObject("Walker").AddComponent<RotationalCharacterController>();
        Step();
    }
    static float Width() { return static_cast<float>(Input::screenWidth()); }
    // Maps the Euler yaw to (-180, 180] so that left turns compare as negative numbers: 337.5
    // becomes -22.5.
    [[nodiscard]] float Heading() const {
        const float yaw = QuatToEuler(controller->transform().localRotation()).y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }
    [[nodiscard]] Vec3 Position() const { return controller->transform().position(); }

    RotationalCharacterController* controller = nullptr;
};

TEST_F(RotationalTest, ADragTurnsTheHeadingFromWhereThePressFoundIt) {
    struct Case {
        float from, to; // fractions of the screen width
        float heading;  // degrees after the drag, from a heading of 0
    };
    // A drag across the full width is 90 degrees: (0.25 - 0.5) × 90 = -22.5 and (0.4 - 0.9) × 90 =
    // -45.
    const Case cases[] = {{0.0f, 1.0f, 90.0f}, {0.5f, 0.25f, -22.5f}, {0.9f, 0.4f, -45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // Reset before the press, because the press records the heading that the drag is added to.
        controller->transform().SetLocalRotation(kIdentityRotation);
        Press({c.from * Width(), 100.0f});
        DragTo({c.to * Width(), 100.0f});
        EXPECT_NEAR(Heading(), c.heading, 1e-2f);
        Release();
    }
    // A second drag adds to the heading it starts from.
    controller->transform().SetLocalRotation(kIdentityRotation);
    // The first drag leaves the heading at 45 degrees; the second covers the other half of the
    // width and adds 45 more.
    Press({0.0f, 100.0f});
    DragTo({0.5f * Width(), 100.0f});
    Release();
    Press({0.5f * Width(), 100.0f});
    DragTo({Width(), 100.0f});
    EXPECT_NEAR(Heading(), 90.0f, 1e-2f);
}

TEST_F(RotationalTest, WalksAlongItsHeadingAndStopOnReleaseHolds) {
    Press({0.0f, 100.0f});
    DragTo({Width(), 100.0f}); // now heading +x
    // Measured after the turn, so the frames walked on the old heading do not count. From here 60
    // frames at 3 units a second give 3 units along x and none along z.
    const Vec3 turned = Position();
    Step(60);
    EXPECT_NEAR(Position().x - turned.x, 3.0f, 1e-3f);
    EXPECT_NEAR(Position().z, turned.z, 1e-3f);
    Release();
    const Vec3 released = Position();
    Step(60); // still walking: stopping on release is off
    EXPECT_NEAR(Position().x - released.x, 3.0f, 0.06f);
    // No finger is down at this point, so the flag must hold the character at once, without
    // waiting for another release.
    controller->stopMovementOnRelease = true;
    const Vec3 held = Position();
    Step(60);
    EXPECT_EQ(Position(), held);
}

} // namespace
} // namespace sf::game::test
