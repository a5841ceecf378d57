/*
 * Checks which trigger events colliders report, to whom, in what order and at which moment. Tests
 * place a trigger called gate or similar and something that meets it, attach logs with Log(),
 * change the scene, and compare Take() with the expected journal; each Take() leaves the journal
 * empty for the next check. Overlaps are found during a physics step, so Enter needs a Step(),
 * while disabling or deactivating something delivers its Exit straight away. Later tests use
 * Reactor to change the world from inside a hook, during delivery. An object without a log gets no
 * lines of its own, which explains the one-sided journals.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace sf::test {
namespace {

using Journal = std::vector<std::string>;

// A unit trigger box at the origin; the mover is a 0.2 box stepping along x by 0.25 from -1.
// Centres within 0.6 of the origin overlap: steps 2..6 (x = -0.5 .. 0.5).
constexpr float kStart = -1.0f;
// The positions are exact in binary and keep clear of the limit at 0.6: the closest miss, x =
// 0.75, is 0.15 away and the shallowest overlap, x = 0.5, is 0.1 deep. Rounding or a small
// collision margin cannot move an event to another step.
constexpr float kStride = 0.25f;
// Runs from x = -1 to 1, so there is a silent step before the approach completes and one after the
// exit.
constexpr int kSteps = 9;

struct SideCase {
    const char* name;
    // A pair reports when at least one side is a trigger and at least one side has a body. The
    // sides may be split: a trigger without a body reports against a solid that has one.
    bool moverIsTrigger, moverHasBody, gateIsTrigger, gateHasBody;
    bool reports;
};

class TriggerSidesTest : public PhysicsTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(TriggerSidesTest, EnterStayExitOverFixedSteps) {
    const SideCase& c = GetParam();
    GameObject& gate = Box("gate", Vec3(0.0f), Vec3(1.0f), c.gateIsTrigger);
    if (c.gateHasBody) AddKinematicBody(gate);
    Log(gate);
    GameObject& mover = Box("mover", Vec3(kStart, 0.0f, 0.0f), Vec3(0.2f), c.moverIsTrigger);
    if (c.moverHasBody) AddKinematicBody(mover);
    Log(mover);

    std::vector<Journal> perStep;
    for (int step = 0; step < kSteps; ++step) {
        // The move comes before the step, so each journal entry belongs to the position just set.
        mover.transform().SetPosition(Vec3(kStart + kStride * static_cast<float>(step), 0.0f, 0.0f));
        Step();
        perStep.push_back(Take());
    }

    const Journal none;
    // The gate's collider is made first, so its line comes first in each event.
    const Journal enter{"gate.Enter(mover)", "mover.Enter(gate)"};
    const Journal stay{"gate.Stay(mover)", "mover.Stay(gate)"};
    const Journal exit{"gate.Exit(mover)", "mover.Exit(gate)"};
    // Enter at step 2 (x = -0.5), four stays up to step 6 (x = 0.5) and Exit at step 7 (x = 0.75),
    // the first step without contact. Comparing all the steps together also catches an event that
    // is repeated or late.
    const std::vector<Journal> expected =
        c.reports ? std::vector<Journal>{none, none, enter, stay, stay, stay, stay, exit, none}
                  : std::vector<Journal>(kSteps, none);
    EXPECT_EQ(perStep, expected);
}

// The first four cases have both a trigger and a body somewhere in the pair. The last three lack
// one of them and must stay silent at each step.
INSTANTIATE_TEST_SUITE_P(
    Sides, TriggerSidesTest,
    ::testing::Values(SideCase{"BodyThroughStaticTrigger", false, true, true, false, true},
                      SideCase{"TriggerBodyOverStaticSolid", true, true, false, false, true},
                      SideCase{"TwoTriggersOneBody", true, false, true, true, true},
                      SideCase{"TwoBodiesOneTrigger", false, true, true, true, true},
                      SideCase{"NoBodyOnEitherSide", false, false, true, false, false},
                      SideCase{"TwoTriggersWithoutBodies", true, false, true, false, false},
                      SideCase{"TwoSolidKinematicBodies", false, true, false, true, false}),
    [](const auto& param) { return std::string(param.param.name); });

// The same pass for every shape of mover: the contact test must not depend on the shape pair.
class TriggerShapeTest : public PhysicsTest,
                         public ::testing::WithParamInterface<std::function<void(GameObject&)>> {};

TEST_P(TriggerShapeTest, ShapesEnterAndLeaveAtTheSameSteps) {
    Log(Box("gate", Vec3(0.0f), Vec3(1.0f), true));
    GameObject& mover = Object("mover", Vec3(kStart, 0.0f, 0.0f));
    // The parameter is a function that gives the mover its collider, so the test body does not
    // name any shape.
    GetParam()(mover);
    AddKinematicBody(mover);

    std::vector<int> events;
    for (int step = 0; step < kSteps; ++step) {
        mover.transform().SetPosition(Vec3(kStart + kStride * static_cast<float>(step), 0.0f, 0.0f));
        Step();
        events.push_back(static_cast<int>(Take().size()));
    }
    // The gate alone is logged, so a step yields at most one line: Enter at step 2, a stay at
    // steps 3 to 6 and Exit at step 7.
    EXPECT_EQ(events, (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 1, 0}));
}

// The box is 0.1 from centre to face and both radii are 0.1, matching the mover of the test above,
// so the same steps are expected.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerShapeTest,
    ::testing::Values([](GameObject& o) { o.AddComponent<BoxCollider>().SetSize(Vec3(0.2f)); },
                      [](GameObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.1f); },
                      [](GameObject& o) {
                          auto& capsule = o.AddComponent<CapsuleCollider>();
                          capsule.SetRadius(0.1f);
                          capsule.SetHeight(0.2f);
                      }));

class TriggerTest : public PhysicsTest {
protected:
    // A kinematic body overlapping a trigger, Enter already delivered.
    void SetUpOverlap() {
        gate = &Box("gate", Vec3(0.0f), Vec3(1.0f), true);
        Log(*gate);
        body = &Box("body", Vec3(0.0f), Vec3(0.2f));
        AddKinematicBody(*body);
        Log(*body);
        Step();
        // Taking the Enter here leaves the journal empty, so a test that follows sees just the
        // events it causes.
        ASSERT_EQ(Take(), (Journal{"gate.Enter(body)", "body.Enter(gate)"}));
    }
    // Both refer to objects that belong to the scene; a test that destroys one must not use its
    // pointer after the frame has ended.
    GameObject* gate = nullptr;
    GameObject* body = nullptr;
};

TEST_F(TriggerTest, SimulatedBodyMovedByItsVelocityReports) {
    Log(Box("gate", Vec3(0.0f), Vec3(1.0f), true));
    GameObject& ball = Object("ball", Vec3(-2.0f, 0.0f, 0.0f));
    ball.AddComponent<SphereCollider>().SetRadius(0.1f);
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.velocity = Vec3(30.0f, 0.0f, 0.0f); // half a unit per step
    // Reach is 0.5 for the gate plus 0.1 for the ball, so contact starts at x = -0.6. Two steps
    // stop short of it at -1.0 and the third lands inside at -0.5.
    Step(2);
    EXPECT_TRUE(Take().empty()); // x = -1.5, -1.0
    Step();
    EXPECT_EQ(Take(), Journal{"gate.Enter(ball)"}); // x = -0.5
}

TEST_F(TriggerTest, DisablingTheTriggerEndsTheOverlapAtOnceAndEnablingStartsItAgain) {
    SetUpOverlap();
    // Take() follows without a Step(), so the exit has to be delivered from within this call.
    gate->GetComponent<BoxCollider>()->SetEnabled(false);
    // The trigger's own object still has active components: they hear of the exit too.
    EXPECT_EQ(Take(), (Journal{"gate.Exit(body)", "body.Exit(gate)"}));
    // A pair that has already been ended must not be reported again when the next steps find it
    // gone.
    Step(2);
    EXPECT_TRUE(Take().empty());
    gate->GetComponent<BoxCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Journal{"gate.Enter(body)", "body.Enter(gate)"}));
}

TEST_F(TriggerTest, DestroyingAnObjectMidOverlapGivesTheOtherSideOneExit) {
    SetUpOverlap();
    scene().Destroy(*gate);
    Step(); // the step no longer sees the dying trigger; the end of the frame deletes it
    // The destroyed gate gets no line of its own; the surviving body hears of the exit once.
    EXPECT_EQ(Take(), Journal{"body.Exit(gate)"});
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(TriggerTest, DestroyingOutsideTheStepGivesTheExitAtTheEndOfTheFrame) {
    SetUpOverlap();
    // Tick() and EndFrame() are called separately here so that Destroy() falls between them. No
    // further step runs before the Take(), so the exit has to come from the end of the frame.
    SceneManager::Tick(Time::fixedDeltaTime);
    Take(); // the stay
    scene().Destroy(*body);
    SceneManager::EndFrame();
    EXPECT_EQ(Take(), Journal{"gate.Exit(body)"});
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, DestroyingTheColliderAloneTellsBothObjects) {
    SetUpOverlap();
    // Both objects stay alive and keep their logs, so both hear the exit, unlike when the whole
    // gate is destroyed.
    scene().Destroy(*gate->GetComponent<BoxCollider>());
    Step();
    EXPECT_EQ(Take(), (Journal{"gate.Exit(body)", "body.Exit(gate)"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, DeactivatingAnObjectEndsItsOverlapsAndReactivatingStartsThem) {
    SetUpOverlap();
    // Like disabling a collider, this takes effect without a step, but here the object's log goes
    // inactive with it, so the gate alone is told.
    body->SetActive(false);
    EXPECT_EQ(Take(), Journal{"gate.Exit(body)"}); // the inactive side hears nothing
    Step();
    EXPECT_TRUE(Take().empty());
    body->SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Journal{"gate.Enter(body)", "body.Enter(gate)"}));
}

TEST_F(TriggerTest, RemovingTheBodyEndsTheOverlapAtTheNextStep) {
    SetUpOverlap();
    // What is left is a solid box inside a trigger with no body on either side, a pair that does
    // not report. The collider itself stays enabled.
    body->GetComponent<Rigidbody>()->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), (Journal{"gate.Exit(body)", "body.Exit(gate)"}));
    body->GetComponent<Rigidbody>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Journal{"gate.Enter(body)", "body.Enter(gate)"}));
}

TEST_F(TriggerTest, BodyAddedAtRunTimeStartsReporting) {
    Log(Box("gate", Vec3(0.0f), Vec3(1.0f), true));
    GameObject& late = Box("late", Vec3(0.0f), Vec3(0.2f));
    // Lets the world take in the box as a static one first, so the body added next has to change a
    // collider that is already known.
    Step();
    EXPECT_TRUE(Take().empty());
    AddKinematicBody(late);
    Step();
    EXPECT_EQ(Take(), Journal{"gate.Enter(late)"});
}

TEST_F(TriggerTest, TurningATriggerSolidEndsItsOverlap) {
    SetUpOverlap();
    // The boxes still overlap, but with neither of them a trigger the pair no longer counts, and
    // that must close the overlap with an exit.
    gate->GetComponent<BoxCollider>()->SetIsTrigger(false);
    Step(); // kinematic against static solid: nothing to report
    EXPECT_EQ(Take(), (Journal{"gate.Exit(body)", "body.Exit(gate)"}));
}

TEST_F(TriggerTest, ChildColliderReportsToItsBodysObjectToo) {
    Log(Box("gate", Vec3(0.0f), Vec3(1.0f), true));
    GameObject& rig = Object("rig", Vec3(3.0f, 0.0f, 0.0f));
    AddKinematicBody(rig);
    Log(rig);
    GameObject& hand = scene().CreateGameObject("hand", &rig.transform());
    hand.transform().SetLocalPosition(Vec3(0.0f));
    // The collider sits on the child and the body on the parent, which has no collider of its own.
    AddBox(hand, Vec3(0.2f));
    Log(hand);
    Step();
    EXPECT_TRUE(Take().empty());
    rig.transform().SetPosition(Vec3(0.0f));
    Step();
    // The gate is told about the hand, the object that holds the collider, and not about the rig.
    // The rig still hears the event as the owner of the body, after the hand.
    EXPECT_EQ(Take(), (Journal{"gate.Enter(hand)", "hand.Enter(gate)", "rig.Enter(gate)"}));
}

TEST_F(TriggerTest, CollidersOfOneBodyNeverMeet) {
    GameObject& rig = Box("rig", Vec3(0.0f), Vec3(1.0f), true);
    AddKinematicBody(rig);
    Log(rig);
    GameObject& part = scene().CreateGameObject("part", &rig.transform());
    // The part lies inside the rig's trigger and a body is present, so this pair would report if
    // the two colliders did not share that body.
    AddBox(part, Vec3(0.5f));
    Log(part);
    Step(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, ReparentingUnderABodyAttachesTheCollider) {
    Log(Box("gate", Vec3(0.0f), Vec3(1.0f), true));
    GameObject& rig = Object("rig", Vec3(5.0f, 0.0f, 0.0f));
    AddKinematicBody(rig);
    // It already lies inside the gate, but with no body on either side the first step must be
    // silent.
    GameObject& loose = Box("loose", Vec3(0.0f), Vec3(0.2f));
    Step();
    EXPECT_TRUE(Take().empty());
    loose.transform().SetParent(&rig.transform()); // stays where it is, now part of the body
    Step();
    EXPECT_EQ(Take(), Journal{"gate.Enter(loose)"});
    EXPECT_EQ(loose.GetComponent<BoxCollider>()->attachedRigidbody(), rig.GetComponent<Rigidbody>());
    // Leaving the parent takes the body away again, so the overlap ends although the box has not
    // moved.
    loose.transform().SetParent(nullptr);
    Step();
    EXPECT_EQ(Take(), Journal{"gate.Exit(loose)"});
}

TEST_F(TriggerTest, DeliveryFollowsColliderCreationOrder) {
    // Made in the order a, b, c but laid out so that nothing else would list them that way.
    for (const char* name : {"a", "b", "c"})
        Box(name, Vec3(0.0f), Vec3(1.0f), true);
    // The three boxes still cover the visitor at the origin: a spans -0.2 to 0.8 and c spans -0.8
    // to 0.2. Along x they now stand as c, b, a, the reverse of their creation.
    scene().FindByName("a")->transform().SetPosition(Vec3(0.3f, 0.0f, 0.0f));
    scene().FindByName("c")->transform().SetPosition(Vec3(-0.3f, 0.0f, 0.0f));
    GameObject& visitor = Box("visitor", Vec3(0.0f), Vec3(0.2f));
    AddKinematicBody(visitor);
    Log(visitor);
    Step();
    EXPECT_EQ(Take(), (Journal{"visitor.Enter(a)", "visitor.Enter(b)", "visitor.Enter(c)"}));
}

TEST_F(TriggerTest, LayerPairsSwitchedOffNeverMeet) {
    // Turned off before the boxes exist; the last argument of Box() puts the gate on layer 9 and
    // the visitor on layer 8.
    Physics::IgnoreLayerCollision(8, 9);
    Log(Box("gate", Vec3(0.0f), Vec3(1.0f), true, 9));
    GameObject& visitor = Box("visitor", Vec3(0.0f), Vec3(0.2f), false, 8);
    AddKinematicBody(visitor);
    Step();
    EXPECT_TRUE(Take().empty());
    // The change has to reach a collider that is already in the world, and the next step then
    // finds the overlap.
    visitor.SetLayer(10);
    Step();
    EXPECT_EQ(Take(), Journal{"gate.Enter(visitor)"});
    // Switching a pair off in the middle of an overlap ends it with an ordinary exit at the next
    // step.
    Physics::IgnoreLayerCollision(10, 9);
    Step();
    EXPECT_EQ(Take(), Journal{"gate.Exit(visitor)"});
}

// Hooks that change the world while events are being delivered.
class Reactor : public Component {
public:
    // Left empty unless a test sets it; calling an empty std::function throws, hence the check in
    // the hook.
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        if (onEnter) onEnter(other);
    }
};

TEST_F(TriggerTest, HookDisablingItsOwnColliderActsOnce) {
    GameObject& sensor = Box("sensor", Vec3(0.0f), Vec3(1.0f), true);
    Log(sensor);
    // The log is added before the Reactor, so the sensor's Enter is expected in the journal ahead
    // of anything this hook causes.
    sensor.AddComponent<Reactor>().onEnter = [&](Collider&) {
        sensor.GetComponent<BoxCollider>()->SetEnabled(false);
    };
    GameObject& visitor = Box("visitor", Vec3(0.0f), Vec3(0.2f));
    AddKinematicBody(visitor);
    Log(visitor);
    Step();
    // The pair's Enter completes on both sides, then its exit follows.
    EXPECT_EQ(Take(), (Journal{"sensor.Enter(visitor)", "visitor.Enter(sensor)", "sensor.Exit(visitor)",
                               "visitor.Exit(sensor)"}));
    // Further steps must add neither a second exit nor a new Enter for the disabled collider.
    Step(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, HookDestroyingWhatItTouchesIsSafe) {
    for (const char* name : {"item1", "item2", "item3"})
        Log(Box(name, Vec3(0.0f), Vec3(0.5f), true));
    GameObject& visitor = Box("visitor", Vec3(0.0f), Vec3(0.2f));
    AddKinematicBody(visitor);
    // Runs while events for the other items are still waiting. Destroy() leaves the item in place
    // until later, so delivery can go on using it.
    visitor.AddComponent<Reactor>().onEnter = [&](Collider& item) { scene().Destroy(item.gameObject()); };
    Step();
    // All three enter in one step, so destroying one item does not cost the others their events.
    // No exits appear: the items are going away and the visitor has no log.
    EXPECT_EQ(Take(), (Journal{"item1.Enter(visitor)", "item2.Enter(visitor)", "item3.Enter(visitor)"}));
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(TriggerTest, OverlapEndedByAHookBeforeItsEnterReportsNothing) {
    Log(Box("first", Vec3(0.0f), Vec3(1.0f), true));
    GameObject& second = Box("second", Vec3(0.0f), Vec3(1.0f), true);
    Log(second);
    GameObject& visitor = Box("visitor", Vec3(0.0f), Vec3(0.2f));
    AddKinematicBody(visitor);
    Log(visitor);
    // The pair with first is delivered before the pair with second, following creation order. This
    // hook therefore ends the second overlap after it was found but before its Enter went out.
    // Neither Enter nor Exit may appear for it, since an exit without an Enter would confuse
    // listeners.
    visitor.AddComponent<Reactor>().onEnter = [&](Collider& other) {
        if (other.gameObject().name() == "first") second.GetComponent<BoxCollider>()->SetEnabled(false);
    };
    Step();
    EXPECT_EQ(Take(), (Journal{"first.Enter(visitor)", "visitor.Enter(first)"}));
    Step();
    // The change made by the hook leaves the first pair untouched, and it goes on as a normal
    // stay.
    EXPECT_EQ(Take(), (Journal{"first.Stay(visitor)", "visitor.Stay(first)"}));
}

TEST_F(TriggerTest, HookMovingTheBodyAwayEndsTheOverlapNextStep) {
    Log(Box("pad", Vec3(0.0f), Vec3(1.0f), true));
    GameObject& visitor = Box("visitor", Vec3(0.0f), Vec3(0.2f));
    AddKinematicBody(visitor);
    visitor.AddComponent<Reactor>().onEnter = [&](Collider&) {
        visitor.transform().SetPosition(Vec3(0.0f, 10.0f, 0.0f));
    };
    Step();
    // The move does not add an exit to the same delivery; the overlap is judged again at the next
    // step.
    EXPECT_EQ(Take(), Journal{"pad.Enter(visitor)"});
    Step();
    EXPECT_EQ(Take(), Journal{"pad.Exit(visitor)"});
}

TEST_F(TriggerTest, DisabledComponentsHearNothing) {
    SetUpOverlap();
    // Silences the log and leaves the collider on, so the overlap continues and the other side
    // still gets its stay.
    gate->GetComponent<TriggerLog>()->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), Journal{"body.Stay(gate)"});
}

TEST_F(TriggerTest, MovingToThePersistentSceneEndsOverlapsHere) {
    SetUpOverlap();
    // Each scene has its own PhysicsWorld, so the collider has to leave one and join the other, as
    // the two counts below show. The exit comes at once, without a step.
    SceneManager::DontDestroyOnLoad(*body);
    EXPECT_EQ(Take(), (Journal{"gate.Exit(body)", "body.Exit(gate)"}));
    EXPECT_EQ(world().colliderCount(), 1u);
    EXPECT_EQ(SceneManager::persistentScene().System<PhysicsWorld>().colliderCount(), 1u);
    // The boxes still occupy the same place, but in different worlds, so they no longer meet.
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, UnloadingTheSceneWithOverlapsIsClean) {
    SetUpOverlap();
    SceneManager::LoadScene("Main");
    SceneManager::EndFrame();
    // Drops whatever the unloading reported; the test does not fix which exits are sent. What it
    // requires is an empty world and silence in the step that follows.
    Take();
    EXPECT_EQ(world().colliderCount(), 0u);
    Step();
    EXPECT_TRUE(Take().empty());
}

} // namespace
} // namespace sf::test
