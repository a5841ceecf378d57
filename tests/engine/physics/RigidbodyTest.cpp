/*
 * Checks how a Rigidbody turns gravity, forces, drag, spin and contacts into motion, and how a
 * collider finds the body it belongs to. The motion tests build objects in the fixture's scene,
 * set the body's fields or push it, advance time with Step(), then compare velocity and Transform
 * with values worked out by hand. Settings have to go in before the step whose result is read. The
 * last three tests take no step: they look at refused masses and at attachedRigidbody() while
 * bodies are switched off and on.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace sf::test {
namespace {

constexpr float kDt = Time::fixedDeltaTime;

class RigidbodyTest : public PhysicsTest {
protected:
    // Adds no collider, so bodies made here fall, fly or overlap freely without contacts
    // disturbing the expected numbers. Tests that need contacts add their colliders themselves.
    Rigidbody& Body(const std::string& name, const Vec3& position) {
        return Object(name, position).AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, GravityAcceleratesASimulatedBody) {
    Rigidbody& rb = Body("stone", Vec3(0.0f, 100.0f, 0.0f));
    constexpr int kSteps = 30;
    Step(kSteps);
    // Velocity first, then position, each step: y falls by g dt² n(n+1)/2.
    const float g = 9.81f;
    // With a step of 1/60 s, 30 steps give -9.81 * 0.5 = -4.905. The position below has fallen
    // 9.81 / 3600 * 465 = 1.267, slightly more than the 1.226 of the exact parabola, because each
    // step moves by the velocity it has just updated.
    EXPECT_NEAR(rb.velocity.y, -g * kDt * kSteps, 1e-4f);
    EXPECT_NEAR(rb.transform().position().y, 100.0f - g * kDt * kDt * kSteps * (kSteps + 1) / 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rb.transform().position().x, 0.0f);
}

TEST_F(RigidbodyTest, WithoutGravityOrAsKinematicItStaysPut) {
    Rigidbody& floating = Body("floating", Vec3(0.0f, 5.0f, 0.0f));
    floating.useGravity = false;
    Rigidbody& carried = Body("carried", Vec3(2.0f, 5.0f, 0.0f));
    carried.SetIsKinematic(true);
    carried.velocity = Vec3(10.0f, 0.0f, 0.0f); // a kinematic body goes where its Transform is put
    // Velocity and impulse are both set to large values, so a body that obeyed either would be far
    // from its start after ten steps.
    carried.AddForce(Vec3(0.0f, 1000.0f, 0.0f), ForceMode::Impulse);
    Step(10);
    EXPECT_EQ(floating.transform().position(), Vec3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(carried.transform().position(), Vec3(2.0f, 5.0f, 0.0f));
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    // Force and Impulse are divided by the mass, Acceleration and VelocityChange are not; Force
    // and Acceleration are also scaled by the step. With mass 2 a push of 6 gives 3 * kDt, 6 *
    // kDt, 3 and 6, four different results, so no mode can pass for another.
    float expectedVelocity; // after one step, from a push of 6 along x
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one the fixture already has.
class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, VelocityAfterOneStep) {
    Rigidbody& rb = Body("puck", Vec3(0.0f));
    rb.useGravity = false;
    rb.SetMass(GetParam().mass);
    rb.AddForce(Vec3(6.0f, 0.0f, 0.0f), GetParam().mode);
    Step();
    EXPECT_NEAR(rb.velocity.x, GetParam().expectedVelocity, 1e-5f);
    // Starting from rest at 0, the body has already moved by its new velocity for one whole step.
    EXPECT_NEAR(rb.transform().position().x, GetParam().expectedVelocity * kDt, 1e-6f);
    Step(); // a force acts for one step only
    EXPECT_NEAR(rb.velocity.x, GetParam().expectedVelocity, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 2.0f, 3.0f * kDt},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 2.0f, 6.0f * kDt},
                      ForceCase{"Impulse", ForceMode::Impulse, 2.0f, 3.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 2.0f, 6.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RigidbodyTest, ExplosionPushesAwayAndFadesWithDistance) {
    const Vec3 blast(0.0f, 0.0f, 0.0f);
    Rigidbody& close = Body("close", Vec3(2.0f, 0.0f, 0.0f));
    Rigidbody& further = Body("further", Vec3(0.0f, 0.0f, -6.0f));
    Rigidbody& beyond = Body("beyond", Vec3(0.0f, 11.0f, 0.0f));
    for (Rigidbody* rb : {&close, &further, &beyond}) {
        rb->useGravity = false;
        // The push fades linearly with distance: 100 * (1 - 2/10) = 80 for the first body and 100
        // * (1 - 6/10) = 40 for the second. The third is 11 away, outside the radius of 10, and
        // gets nothing. As an impulse it shows in the velocity at once, so no Step() is needed
        // before the checks.
        rb->AddExplosionForce(100.0f, blast, 10.0f, 0.0f, ForceMode::Impulse);
    }
    EXPECT_NEAR(glm::length(close.velocity - Vec3(80.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(further.velocity - Vec3(0.0f, 0.0f, -40.0f)), 0.0f, 1e-3f);
    EXPECT_EQ(beyond.velocity, Vec3(0.0f));
}

TEST_F(RigidbodyTest, ExplosionFromBelowLiftsBodiesLevelWithIt) {
    // The pieces of a shattered object: pushed from a point under it, they fly out and up.
    for (const Vec3 offset : {Vec3(1.0f, 0.0f, 0.0f), Vec3(-1.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f)}) {
        Rigidbody& piece = Body("piece", offset);
        // Gravity stays on here, so the upward part of the push has to outweigh one step of
        // falling. Earlier pieces remain in the scene but have no colliders to disturb later ones.
        piece.AddExplosionForce(2500.0f, Vec3(0.0f, -1.2f, 0.0f), 20.0f);
        Step();
        EXPECT_GT(piece.velocity.y, 0.0f);
        EXPECT_GT(glm::dot(Vec3(piece.velocity.x, 0.0f, piece.velocity.z), offset), 0.0f);
    }
    Rigidbody& beside = Body("beside", Vec3(3.0f, 0.0f, 0.0f));
    beside.useGravity = false;
    // The lift of 3 acts as if the blast were 3 lower: from (0, -3, 0) to the body is (3, 3, 0),
    // so a speed of 10 splits into about 7.07 along x and 7.07 along y.
    beside.AddExplosionForce(10.0f, Vec3(0.0f), 0.0f, 3.0f, ForceMode::VelocityChange); // radius 0: no fading
    EXPECT_NEAR(glm::length(beside.velocity - glm::normalize(Vec3(3.0f, 3.0f, 0.0f)) * 10.0f), 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DragSlowsAndSpinIsCapped) {
    Rigidbody& rb = Body("spinner", Vec3(0.0f));
    rb.useGravity = false;
    rb.drag = 6.0f;
    rb.velocity = Vec3(10.0f, 0.0f, 0.0f);
    rb.angularVelocity = Vec3(0.0f, 2000.0f, 0.0f);
    Step();
    // Drag takes the share drag * kDt off the velocity in a step: 10 * (1 - 6/60) = 9.
    EXPECT_NEAR(rb.velocity.x, 10.0f * (1.0f - 6.0f * kDt), 1e-4f);
    EXPECT_LE(glm::length(rb.angularVelocity), rb.maxAngularVelocity);
    // It turned about y by the capped rate for one step.
    const float turned = glm::angle(rb.transform().rotation());
    // Compared with the angular velocity read after the step, so the check does not need to know
    // the cap's value.
    EXPECT_NEAR(turned, glm::length(rb.angularVelocity) * kDt, 1e-3f);
}

TEST_F(RigidbodyTest, FallsOntoTheGroundAndRestsThere) {
    Box("ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f)); // top at y = 0
    GameObject& ball = Object("ball", Vec3(0.0f, 3.0f, 0.0f));
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    Rigidbody& rb = ball.AddComponent<Rigidbody>();
    GameObject& crate = Box("crate", Vec3(4.0f, 2.0f, 0.0f), Vec3(1.0f));
    Rigidbody& crateBody = crate.AddComponent<Rigidbody>();
    // Two seconds. The ball drops 2.5 in about 0.7 s and the crate 1.5 in about 0.55 s, which
    // leaves more than a second for both to settle.
    Step(120);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb.velocity.y, 0.0f, 0.2f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.06f); // Bullet rounds box edges a little
    EXPECT_NEAR(crateBody.velocity.y, 0.0f, 0.2f);
    EXPECT_FLOAT_EQ(ball.transform().position().x, 0.0f);
}

TEST_F(RigidbodyTest, TriggersDoNotStopBodies) {
    Box("sensor", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f), true);
    GameObject& ball = Object("ball", Vec3(0.0f, 1.0f, 0.0f));
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    Step(60);
    // A free fall of 60 steps covers about 4.99 and ends near y = -3.99. A sensor that held the
    // ball would keep it above y = 0.
    EXPECT_LT(ball.transform().position().y, -2.0f);
}

TEST_F(RigidbodyTest, KinematicBodiesPushSimulatedOnesButAreNotPushed) {
    GameObject& paddle = Box("paddle", Vec3(0.0f), Vec3(1.0f));
    AddKinematicBody(paddle);
    GameObject& ball = Object("ball", Vec3(0.8f, 0.0f, 0.0f)); // sunk 0.2 into the paddle's side
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    ball.AddComponent<Rigidbody>().useGravity = false;
    Step();
    // Half the paddle (0.5) plus the ball's radius (0.5) puts touching at x = 1, so one step has
    // to undo the whole 0.2 of overlap.
    EXPECT_NEAR(ball.transform().position().x, 1.0f, 0.01f);
    EXPECT_EQ(paddle.transform().position(), Vec3(0.0f));
}

TEST_F(RigidbodyTest, BadMassIsRefused) {
    Rigidbody& rb = Body("rock", Vec3(0.0f));
    rb.SetMass(3.0f);
    int warnings = 0;
    Log::SetListener([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    rb.SetMass(0.0f);
    rb.SetMass(-1.0f);
    // NaN needs its own case: comparisons such as mass <= 0 are false for it, so a plain range
    // check would let it through.
    rb.SetMass(std::nanf(""));
    // The listener refers to the local counter and must be removed before the test returns.
    Log::SetListener({});
    EXPECT_EQ(warnings, 3);
    EXPECT_FLOAT_EQ(rb.mass(), 3.0f);
}

TEST_F(RigidbodyTest, ColliderReportsItsBody) {
    GameObject& rig = Object("rig", Vec3(0.0f));
    Rigidbody& rb = rig.AddComponent<Rigidbody>();
    GameObject& part = scene().CreateGameObject("part", &rig.transform());
    auto& box = part.AddComponent<BoxCollider>();
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    rb.SetEnabled(false);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    // The collider is switched off before its body returns, so the link has to be renewed even for
    // a collider that is not taking part in the simulation.
    box.SetEnabled(false);
    rb.SetEnabled(true);
    EXPECT_EQ(box.attachedRigidbody(), &rb); // also while out of the world
}

// The nearest body above wins; a second body of that object takes over when the first leaves.
TEST_F(RigidbodyTest, AColliderBelongsToTheNearestBodyAbove) {
    GameObject& rig = Object("rig", Vec3(0.0f));
    Rigidbody& outer = rig.AddComponent<Rigidbody>();
    GameObject& arm = scene().CreateGameObject("arm", &rig.transform());
    Rigidbody& first = arm.AddComponent<Rigidbody>();
    Rigidbody& second = arm.AddComponent<Rigidbody>();
    GameObject& hand = scene().CreateGameObject("hand", &arm.transform());
    auto& box = hand.AddComponent<BoxCollider>();
    EXPECT_EQ(box.attachedRigidbody(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(box.attachedRigidbody(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(box.attachedRigidbody(), &outer);
    // The second body is still disabled, so this shows that a returning nearer body takes the
    // collider back from the outer one.
    first.SetEnabled(true);
    EXPECT_EQ(box.attachedRigidbody(), &first);
}

} // namespace
} // namespace sf::test
