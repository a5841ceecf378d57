/*
 * Runs the forward runner under scripted touches and checks its steering, bounces, bounds and
 * height changes, speed control, contacts and swipes, mostly in a reduced scene and finally in the
 * shipped game. A test first adjusts the settings, then builds the scene from them, then starts
 * the level, which enables the controller. Touches are scheduled by frame number counted from the
 * next frame and take effect as the frames are stepped. The helpers reach the controller through
 * its singleton, so they work once a scene holding a runner has been loaded.
 */
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameManager.h"
#include "game/core/Interractable.h"
#include "game/core/LevelManager.h"
#include "game/player/LinearCharacterController.h"
#include "game/player/Player.h"
#include "game/player/RunnerSettings.h"
#include "game/player/SwipeInputManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/InitOrder.h"
#include "game/services/QMAdvertisementManager.h"
#include "game/templates/RunnerTemplate.h"
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace sf::game::test {
namespace {

// At 60 frames a second the default speed of 5 moves the rig 5 units in 60 frames, or 1/12 of a
// unit in one.
constexpr float kDt = 1.0f / 60.0f;

// A game scene reduced to what the runner needs: the game manager and the runner at the origin,
// driven frame by frame as the app does (input first, then the scene).
class RunnerTest : public GameTest {
protected:
    // Also called by hand between the cases of the bounce speed test, so it must be repeatable on
    // the same fixture object.
    void SetUp() override {
        GameTest::SetUp();
        settings.movementSpeed = 5.0f;
        settings.maxHorizontalSpeed = 1000.0f; // reaches its target in one frame unless a test says otherwise
        settings.dragMultiplier = 3.0f;
        settings.boundsLow = -2.0f;
        settings.boundsHigh = 2.0f;
    }

    // Builds the scene; `extra` adds objects after the runner.
    void Build(std::function<void(Scene&)> extra = {}) {
        // The builder captures the fixture and reads its settings when the scene is built, so a
        // test has to change them before calling Build.
        SceneManager::Register("Runner", [this, extra](Scene& scene) {
            scene.CreateGameObject("Managers").AddComponent<GameManager>().initOrder = InitOrder::Managers();
            RunnerTemplate::Build(scene, settings);
            if (extra) extra(scene);
        });
        SceneManager::LoadScene("Runner");
        SceneManager::EndFrame();
        // Input is given the script's address, so touches added to the script later in a test
        // still reach the game.
        Input::SetSource(&script);
        ASSERT_NE(Controller(), nullptr);
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Input::BeginFrame();
            SceneManager::Tick(kDt);
            SceneManager::EndFrame();
        }
    }
    static void StartLevel() { GameManager::Instance()->StartLevel(); }

    static LinearCharacterController* Controller() { return LinearCharacterController::Instance(); }
    // The rig is the controller's own transform and carries the forward run, the bounces and the
    // slide to new bounds. The character below it carries the steering offset in local x and the
    // height in local y.
    static Transform& Rig() { return Controller()->transform(); }
    static Transform& Character() { return *Controller()->player.Get(); }
    static float X() { return Controller()->GetXPos(); }
    // Yaw of the model in (-180, 180] degrees.
    static float Yaw() {
        const float yaw = QuatToEuler(Controller()->playerModel.Get()->localRotation()).y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }
    // The frame number the next Step will run as.
    static std::int64_t Next() { return Time::frameCount() + 1; }

    RunnerSettings settings;
    ScriptedInput script;
};

TEST_F(RunnerTest, NothingMovesBeforeTheLevelStartsThenTheRigRunsAtItsSpeed) {
    Build();
    // The drag ends before the level starts and the finger is never lifted. Were the press still
    // the origin, its 230 of 540 pixels would put the character at about 1.28 as soon as the
    // controller is enabled.
    script.Press(AtFrame(Next()), {270, 300}).DragTo(AtFrame(Next() + 1), {500, 300}, 5);
    Step(10);
    EXPECT_FALSE(Controller()->enabled());
    EXPECT_EQ(Rig().position(), Vec3(0.0f));
    EXPECT_FLOAT_EQ(X(), 0.0f);

    StartLevel();
    EXPECT_TRUE(Controller()->enabled());
    Step(60);
    EXPECT_NEAR(Rig().position().z, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "the finger held since before the start is the new drag's origin";
}

// The target is (toX - fromX) / width × 3, held in the bounds of -2 to 2. For 270 to 405 on a
// width of 540 that is 0.25 × 3 = 0.75.
struct DragCase {
    int width, height;
    float fromX, toX;
    float expectedX; // character local x after the drag
};

class RunnerDragTest : public RunnerTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(RunnerDragTest, ADragMovesByItsScreenFractionTimesTheMultiplierWithinTheBounds) {
    const DragCase c = GetParam();
    Build();
    // The new size gets a frame of its own before the press, so that the press and the drag are
    // both measured against the same width.
    script.ScreenSize(AtFrame(Next()), c.width, c.height);
    Step();
    StartLevel();
    script.Press(AtFrame(Next()), {c.fromX, 100}).DragTo(AtFrame(Next() + 1), {c.toX, 100}, 4);
    Step(10);
    EXPECT_NEAR(X(), c.expectedX, 1e-4f);
    // Steering touches local x alone; forward motion belongs to the rig and must not show up here.
    EXPECT_NEAR(Character().localPosition().y, 0.0f, 1e-6f);
    EXPECT_NEAR(Character().localPosition().z, 0.0f, 1e-6f);
}

// Both clamped cases overshoot clearly: 1730 / 540 × 3 is about 9.6 and is held at 2, and -1000 /
// 1080 × 3 is about -2.8 and is held at -2.
INSTANTIATE_TEST_SUITE_P(
    ScreenSizes, RunnerDragTest,
    ::testing::Values(DragCase{540, 960, 270, 405, 0.75f},   // a quarter width right
                      DragCase{1080, 1920, 540, 810, 0.75f}, // the same fraction, twice the pixels
                      DragCase{1080, 1920, 540, 432, -0.3f},
                      DragCase{540, 960, 270, 2000, 2.0f}, // far past the edge: the bound
                      DragCase{1080, 1920, 1000, 0, -2.0f}));

TEST_F(RunnerTest, ANewTouchReBasesTheDragAtTheCharactersPlace) {
    Build();
    StartLevel();
    script.Press(AtFrame(Next()), {270, 100})
        .DragTo(AtFrame(Next() + 1), {405, 100}, 3)
        .Release(AtFrame(Next() + 5));
    Step(10);
    ASSERT_NEAR(X(), 0.75f, 1e-4f);
    Step(20);
    EXPECT_NEAR(X(), 0.75f, 1e-4f) << "released: stays at the last target";

    // This touch lands far left of the last one. If the old origin were kept, or the origin did
    // not take in the character's present place, the character would jump.
    script.Press(AtFrame(Next()), {50, 100});
    Step(10);
    EXPECT_NEAR(X(), 0.75f, 1e-4f) << "touching again without moving does not move";
    script.DragTo(AtFrame(Next()), {104, 100}, 2);
    Step(5);
    // 54 of 540 pixels is a tenth of the width, so the drag adds 0.1 × 3 = 0.3 to the 0.75 already
    // held.
    EXPECT_NEAR(X(), 0.75f + 0.1f * 3.0f, 1e-4f);
}

TEST_F(RunnerTest, TheCharacterReachesItsTargetNoFasterThanTheHorizontalSpeed) {
    settings.maxHorizontalSpeed = 2.0f;
    Build();
    StartLevel();
    // The drag takes a single frame, so the target jumps from 0 to 0.75 at once and the approach
    // is limited by speed alone.
    script.Press(AtFrame(Next()), {270, 100}).DragTo(AtFrame(Next() + 1), {405, 100}, 1);
    Step(2); // the target is 0.75 from the second frame on
    float previous = X();
    for (int i = 0; i < 20; ++i) {
        Step();
        EXPECT_LE(X() - previous, 2.0f * kDt + 1e-5f);
        previous = X();
    }
    // The drag frame and the 20 frames of the loop make 21 moves of 2/60, or 0.7 in total, still
    // short of the target.
    EXPECT_NEAR(X(), std::min(0.75f, 2.0f * kDt * 21.0f), 1e-3f);
    Step(30);
    EXPECT_FLOAT_EQ(X(), 0.75f) << "the move stops exactly on the target";
}

TEST_F(RunnerTest, ZeroHorizontalSpeedFreezesTheCharacter) {
    settings.maxHorizontalSpeed = 0.0f;
    Build();
    StartLevel();
    script.Press(AtFrame(Next()), {270, 100}).DragTo(AtFrame(Next() + 1), {405, 100}, 2);
    // The height reaches the character through the same speed-limited move as the steering, so
    // with a speed of zero neither the drag nor this change may shift it.
    Controller()->ChangePlayerHeight(2.0f, 0.1f);
    Step(30);
    EXPECT_EQ(Character().localPosition(), Vec3(0.0f));
}

TEST_F(RunnerTest, TheModelYawsTowardTheMotionWithinBoundsAndTurnsBack) {
    // A long fast slide: one unit a frame asks for 50 degrees, past the 45 degree bound.
    settings.maxHorizontalSpeed = 60.0f;
    settings.dragMultiplier = 40.0f;
    settings.boundsLow = -20.0f;
    settings.boundsHigh = 20.0f;
    Build();
    StartLevel();
    // Half the width times 40 asks for 20 units, exactly the upper bound. At one unit a frame that
    // keeps the character sliding for 20 frames, long enough for the yaw to build up.
    script.Press(AtFrame(Next()), {270, 100}).DragTo(AtFrame(Next() + 1), {540, 100}, 1);
    float most = 0.0f;
    float previousYaw = 0.0f;
    // At 200 degrees a second the model turns about 3.3 degrees a frame, so it needs 14 frames to
    // reach 45, well inside the slide.
    for (int i = 0; i < 22; ++i) {
        Step();
        most = std::max(most, Yaw());
        EXPECT_LE(std::abs(Yaw() - previousYaw), 200.0f * kDt + 1e-2f) << "turns no faster than its rate";
        previousYaw = Yaw();
    }
    EXPECT_GT(most, 44.0f) << "moving right turns it right, up to the bound";
    EXPECT_LE(most, 45.0f + 1e-3f);
    Step(60); // on the target: no more sideways motion
    EXPECT_NEAR(Yaw(), 0.0f, 1e-2f);
}

TEST_F(RunnerTest, ABounceIsOneArcBackwardAndTheSpeedComesBackAfterIt) {
    Build();
    StartLevel();
    // A short run first puts the rig at about z = 0.5, so the bounce is checked relative to its
    // own start and not to the origin.
    Step(6);
    const Vec3 start = Rig().position();
    Controller()->BounceBack(2.0f, 1.0f, 0.2f);
    Controller()->BounceBack(5.0f, 3.0f, 0.2f); // during a bounce: dropped
    // The speed is zero as soon as the call returns, before any frame has run, so the forward run
    // cannot eat into the bounce.
    EXPECT_FLOAT_EQ(Controller()->movementSpeed, 0.0f);
    float highest = 0.0f;
    int frames = 0;
    // The frame limit ends the loop if the bounce never finishes; the check after it then fails
    // instead of the test hanging.
    while (Controller()->isBouncingBack && frames < 60) {
        Step();
        ++frames;
        highest = std::max(highest, Rig().position().y);
        EXPECT_LE(Rig().position().z, start.z + 1e-4f);
    }
    EXPECT_FALSE(Controller()->isBouncingBack);
    EXPECT_NEAR(frames, 12, 1) << "0.2 s";
    // The height is sampled once a frame, so the tolerance covers a peak that falls between two
    // frames.
    EXPECT_NEAR(highest, 1.0f, 0.02f);
    // Two units back is the first bounce alone; the dropped call would have made it five.
    EXPECT_NEAR(Rig().position().z, start.z - 2.0f, 1e-4f);
    EXPECT_NEAR(Rig().position().y, start.y, 1e-5f);
    EXPECT_FLOAT_EQ(Controller()->movementSpeed, 5.0f);
    Step(60);
    EXPECT_NEAR(Rig().position().z, start.z - 2.0f + 5.0f, 0.1f);
}

// A speed change while a bounce holds the runner still is the speed it lands with, not lost
// to the speed from before the bounce.
TEST_F(RunnerTest, ASpeedChangeDuringABounceTakesEffectWhenItLands) {
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, so they convert to a plain function pointer.
        void (*change)(LinearCharacterController&);
        float landsWith;
    };
    const Case cases[] = {
        {"level-end speed-up", [](LinearCharacterController& c) { c.MultiplyMovementSpeed(2.0f); }, 10.0f},
        {"stopped", [](LinearCharacterController& c) { c.StopMovement(); }, 0.0f},
        {"stopped, then started", [](LinearCharacterController& c) { c.StopMovement(); c.StartMovement(); }, 5.0f},
    };
    for (const Case& c : cases) {
        Build();
        StartLevel();
        Step(2);
        Controller()->BounceBack(1.0f, 0.5f, 0.2f);
        Step(3);
        c.change(*Controller());
        // The change is stored but not shown yet: the visible speed stays zero until the landing,
        // or the rig would run during the arc.
        EXPECT_FLOAT_EQ(Controller()->movementSpeed, 0.0f) << c.what << ": still bouncing";
        // The bounce lasts 12 frames and 3 are gone, so it lands early in this stretch. The z read
        // afterwards then measures a full second of plain running.
        Step(30);
        ASSERT_FALSE(Controller()->isBouncingBack);
        EXPECT_FLOAT_EQ(Controller()->movementSpeed, c.landsWith) << c.what;
        const float z = Rig().position().z;
        Step(60);
        EXPECT_NEAR(Rig().position().z - z, c.landsWith, 0.1f) << c.what << ": a second of running";
        // Every case needs a fresh scene and unchanged settings. This also runs after the last
        // case, so the fixture's tear-down finds a set-up engine.
        engine.Reset();
        SetUp();
    }
}

TEST_F(RunnerTest, ANegativeBounceThrowsTheRunnerForward) {
    Build();
    // The level is not started, so the controller stays disabled and adds no run of its own: the 3
    // units come from the bounce alone, which plays even so.
    Controller()->BounceBack(-3.0f, 1.0f, 0.1f);
    Step(20);
    EXPECT_NEAR(Rig().position().z, 3.0f, 1e-4f);
}

TEST_F(RunnerTest, BoundsChangeSlidesTheRigAndKeepsTheCharacterWhereItIs) {
    Build();
    StartLevel();
    // 45 of 540 pixels times 3 puts the character at 0.25.
    script.Press(AtFrame(Next()), {270, 100}).DragTo(AtFrame(Next() + 1), {315, 100}, 1);
    Step(5);
    ASSERT_NEAR(X(), 0.25f, 1e-4f);
    const float worldX = Character().position().x;
    // The new range is given in world x. Its middle, (1 + 5) / 2 = 3, becomes the rig's place, and
    // its half width of 2 gives local bounds of -2 to 2 around that.
    Controller()->ChangeBounds(Vec2(1.0f, 5.0f), 0.3f);
    Step(30);
    EXPECT_NEAR(Rig().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(Controller()->bounds.x, -2.0f, 1e-4f);
    EXPECT_NEAR(Controller()->bounds.y, 2.0f, 1e-4f);
    EXPECT_NEAR(Controller()->xOffset, -3.0f, 1e-4f);
    // The character stood at world x 0.25, which is outside the new range, so it ends at the
    // nearer edge, 1.
    EXPECT_NEAR(Character().position().x, std::max(worldX, 1.0f), 1e-3f) << "held in the new bounds";
}

TEST_F(RunnerTest, ALaterChangeTakesOverFromARunningOne) {
    Build();
    StartLevel();
    // Left to finish, this pair would put the rig at x = 5 with bounds of -3 to 3 and the height
    // at 3. It is replaced after 0.1 s.
    Controller()->ChangeBounds(Vec2(2.0f, 8.0f), 1.0f);
    Controller()->ChangePlayerHeight(3.0f, 1.0f);
    Step(6);
    Controller()->ChangeBounds(Vec2(-1.0f, 1.0f), 0.2f);
    Controller()->ChangePlayerHeight(0.5f, 0.2f);
    // 90 frames are 1.5 s, while the first pair was due to end at 1 s. If it were still running
    // beside the second, its last values would overwrite the ones checked below.
    Step(90); // past the end of the first pair too
    EXPECT_NEAR(Rig().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Controller()->bounds.x, -1.0f, 1e-4f);
    EXPECT_NEAR(Controller()->bounds.y, 1.0f, 1e-4f);
    EXPECT_NEAR(Controller()->playerHeight, 0.5f, 1e-4f);
}

TEST_F(RunnerTest, HeightChangeIsFollowedThroughTheSteeringMove) {
    Build();
    StartLevel();
    Controller()->ChangePlayerHeight(1.5f, 0.5f);
    Step(15);
    // 15 frames are half of the 0.5 s, so a linear change stands at half of 1.5. The tolerance
    // equals one frame of change: 1.5 / 30 = 0.05.
    EXPECT_NEAR(Controller()->playerHeight, 0.75f, 0.05f) << "linear";
    Step(30);
    // There has been no touch in this test: the character takes up the height even when nobody is
    // steering.
    EXPECT_NEAR(Character().localPosition().y, 1.5f, 1e-4f);
}

TEST_F(RunnerTest, StopMovementOnReleaseRunsOnlyInFramesWithAFingerDown) {
    settings.stopMovementOnRelease = true;
    Build();
    StartLevel();
    Step(10);
    // The level has started, but without a finger down the rig must not move at all, hence the
    // exact comparison.
    EXPECT_EQ(Rig().position().z, 0.0f);
    // The press frame counts as held and the release frame is 30 frames later, so the rig runs for
    // 30 frames: 30 × 5 / 60 = 2.5 units.
    script.Press(AtFrame(Next()), {270, 100}).Release(AtFrame(Next() + 30));
    Step(30);
    const float held = Rig().position().z;
    EXPECT_NEAR(held, 30 * 5.0f * kDt, 1e-3f);
    Step(30);
    EXPECT_NEAR(Rig().position().z, held, 5.0f * kDt + 1e-4f) << "the release frame at most";
}

TEST_F(RunnerTest, DisableStopsAndEnableRestoresTheControllersOwnSpeed) {
    settings.useGlobalCCSettings = true;
    // The shared speed replaces the 5 from SetUp when the runner starts, which gives three
    // distinguishable values below: 8 shared, 16 after doubling and 5 of its own.
    settings.sharedSettings.MovementSpeed = 8.0f;
    Build();
    StartLevel();
    EXPECT_FLOAT_EQ(Controller()->movementSpeed, 8.0f);
    Controller()->movementSpeed *= 2.0f; // a level-end multiplier
    Controller()->Disable();
    const float z = Rig().position().z;
    Step(10);
    EXPECT_EQ(Rig().position().z, z);
    Controller()->Enable();
    // Enabling goes back to the controller's own 5. Neither the shared 8 nor the doubled 16
    // survives a disable and enable, and StartMovement below restores the same value.
    EXPECT_FLOAT_EQ(Controller()->movementSpeed, 5.0f);
    Controller()->StopMovement();
    EXPECT_FLOAT_EQ(Controller()->movementSpeed, 0.0f);
    Controller()->StartMovement();
    EXPECT_FLOAT_EQ(Controller()->movementSpeed, 5.0f);
}

TEST_F(RunnerTest, ActivateWithoutAFingerChangesNothing) {
    Build();
    // A marker value: activating with a finger down would take a new drag origin, so finding 0.3
    // unchanged shows that none was taken.
    Controller()->mouseStartPos = 0.3f;
    Controller()->ActivateController();
    EXPECT_FALSE(Controller()->isPressedOnScreen);
    EXPECT_FLOAT_EQ(Controller()->mouseStartPos, 0.3f);
}

TEST_F(RunnerTest, TouchesThatBeginOverTheUiDoNotSteer) {
    Build([](Scene& scene) {
        GameObject& canvas = ui::UiFactory::CreateCanvas(scene, "Canvas");
        GameObject& bar = ui::UiFactory::CreatePanel(canvas, "Bottom Bar", {0, 0}, Colors::white);
        ui::RectTransform& rect = ui::RectTransform::Of(bar);
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.25f}); // the lowest quarter of the screen
        // With no extra size the panel covers exactly the area between its anchors.
        rect.SetSizeDelta({0.0f, 0.0f});
    });
    StartLevel();
    // The finger starts on the bar at y = 100 and is dragged up off it to y = 600. Where the touch
    // began decides, so leaving the bar does not turn steering on.
    script.Press(AtFrame(Next()), {270, 100})
        .DragTo(AtFrame(Next() + 1), {405, 600}, 4)
        .Release(AtFrame(Next() + 8));
    Step(12);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "began over the bar";

    script.Press(AtFrame(Next()), {270, 600}).DragTo(AtFrame(Next() + 1), {405, 100}, 4);
    Step(8);
    EXPECT_NEAR(X(), 0.75f, 1e-4f) << "began over the road; passing over the bar later still steers";
}

// Records what the character's contacts tell a level object.
class RecordingInterractable : public Interractable {
public:
    // Each callback appends one letter to a common list, E for entering, S for staying and X for
    // leaving, so a test can check the order as well as the counts.
    void Interract(Transform& t) override { calls.push_back({'E', &t}); }
    void InterractStay(Transform& t) override { calls.push_back({'S', &t}); }
    void InterractExit(Transform& t) override { calls.push_back({'X', &t}); }
    struct Call {
        char kind;
        // Not owned; it is compared by address to see which transform was reported.
        Transform* interractor;
    };
    std::vector<Call> calls;
};

TEST_F(RunnerTest, ContactsReachEveryInterractableOfTheTouchedObjectInOrder) {
    Build([](Scene& scene) {
        GameObject& gate = scene.CreateGameObject("Gate");
        gate.transform().SetPosition({0, 0, 3});
        gate.AddComponent<BoxCollider>().SetSize({2, 2, 0.5f});
        // Two receivers on one object: a contact that told just the first one found would leave
        // the other's list empty.
        gate.AddComponent<RecordingInterractable>();
        gate.AddComponent<RecordingInterractable>();
        GameObject& wall = scene.CreateGameObject("Plain Wall"); // no Interractable: ignored
        wall.transform().SetPosition({0, 0, 6});
        wall.AddComponent<BoxCollider>().SetIsTrigger(true);
    });
    StartLevel();
    // 150 frames at 5 units a second cover 12.5 units, past the gate at 3 and the wall at 6, so
    // the contact with the gate has both begun and ended.
    Step(150); // 5 units a second: through the gate and the wall
    const std::vector<RecordingInterractable*> gates = SceneManager::FindAll<RecordingInterractable>();
    ASSERT_EQ(gates.size(), 2u);
    for (const RecordingInterractable* g : gates) {
        ASSERT_GE(g->calls.size(), 3u);
        EXPECT_EQ(g->calls.front().kind, 'E');
        EXPECT_EQ(g->calls.back().kind, 'X');
        // Entering and leaving are reported once each, however many frames the contact lasts; the
        // frames between add stays.
        EXPECT_EQ(std::count_if(g->calls.begin(), g->calls.end(), [](auto c) { return c.kind == 'E'; }), 1);
        EXPECT_EQ(std::count_if(g->calls.begin(), g->calls.end(), [](auto c) { return c.kind == 'X'; }), 1);
        for (const auto& c : g->calls)
            EXPECT_EQ(c.interractor, &Character());
    }
}

TEST_F(RunnerTest, DisabledCollisionMeetsNothing) {
    Build([](Scene& scene) {
        GameObject& gate = scene.CreateGameObject("Gate");
        gate.transform().SetPosition({0, 0, 3});
        gate.AddComponent<BoxCollider>().SetSize({2, 2, 0.5f});
        gate.AddComponent<RecordingInterractable>();
    });
    Player::Instance()->DisableCollision();
    StartLevel();
    // Ten units of running take the character well past the gate, so an empty list means that the
    // contact was ignored, not that the gate was never reached.
    Step(120);
    EXPECT_TRUE(SceneManager::Find<RecordingInterractable>()->calls.empty());
    EXPECT_EQ(Player::Instance()->cc(), static_cast<ICharacterController*>(Controller()));
}

TEST_F(RunnerTest, SwipesAreReportedEverySensitivityOfDragAndNeverFromTheOrigin) {
    Build();
    SwipeInputManager& swipes = *SwipeInputManager::Instance();
    // The 250 pixels are spread over 25 frames, 10 in each, and must give two reports in all, not
    // one for every frame that moves.
    script.Press(AtFrame(Next()), {100, 300}).DragTo(AtFrame(Next() + 1), {350, 300}, 25);
    int right = 0, others = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        // A true answer adds one, so this counts the frames in which a swipe was reported.
        right += swipes.SwipingRight();
        others += swipes.SwipingLeft() + swipes.SwipingUp() + swipes.SwipingDown();
    }
    EXPECT_EQ(right, 2);
    EXPECT_EQ(others, 0);

    // The same kind of drag, but pressed at exactly (0, 0): 300 pixels both right and up, and
    // still no direction may be reported.
    script.Release(AtFrame(Next()))
        .Press(AtFrame(Next() + 1), {0, 0})
        .DragTo(AtFrame(Next() + 2), {300, 300}, 5);
    bool any = false;
    for (int i = 0; i < 12; ++i) {
        Step();
        any = any || swipes.SwipingRight() || swipes.SwipingUp() || swipes.SwipingLeft() ||
              swipes.SwipingDown();
    }
    EXPECT_FALSE(any);
}

// The game as it ships: the runner stands at the start of the road with the camera on it, and
// runs once the level starts.
class ShippedRunnerTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        // This object is reached through a static instance that outlives a single test, so it is
        // reset before and after to keep state from passing between tests.
        QMAdvertisementManager::Instance().Reset();
        Application::SetContentFolder(SF_SOURCE_DIR "/content");
    }
    void TearDown() override {
        RunnerTest::TearDown();
        GameScenes::Shutdown();
        QMAdvertisementManager::Instance().Reset();
    }
};

TEST_F(ShippedRunnerTest, TheCameraFollowsTheRunnerDownTheRoad) {
    GameOptions options;
    options.configFolder = ::testing::TempDir() + "/no-config";
    // The game's own scenes are loaded instead of calling Build, so the fixture's settings and
    // script play no part here.
    SceneManager::LoadScene(GameScenes::Register(options));
    SceneManager::EndFrame();
    // The level arrives some frames after the scene, so this steps until it is there, for at most
    // two seconds. The manager is tested first because it may not exist yet either.
    for (int i = 0;
         i < 120 && !(LevelManager::Instance() && LevelManager::Instance()->GetCurrentLevelComponent()); ++i)
        Step();
    ASSERT_NE(Controller(), nullptr);
    // The expected values are read from the same content folder the game uses, so retuning the
    // runner does not break the test.
    const RunnerSettings shipped = RunnerSettings::Load(SF_SOURCE_DIR "/content");
    // Frames have passed since the load, so an exact match also shows that the runner waits for
    // the level to start.
    EXPECT_EQ(Rig().position(), shipped.startPosition);
    EXPECT_FALSE(Controller()->enabled());
    const VirtualCamera* camera = SceneManager::Find<VirtualCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->follow.Get(), &Rig());

    StartLevel();
    Step(60);
    EXPECT_NEAR(Rig().position().z, shipped.startPosition.z + shipped.movementSpeed, 0.05f);
    EXPECT_TRUE(camera->lookAt.Get()->IsChildOf(Rig())) << "looks ahead of the runner, not at a fixed point";
}

} // namespace
} // namespace sf::game::test
