#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace sf::test {
namespace {

using Journal = std::vector<std::string>;

constexpr float kSpeed = 9.0f;      // units per second along +z, a runner's pace
constexpr float kGateZ = 5.0f;      // a finish line 0.1 deep across the way
constexpr float kRunLength = 10.0f; // from z = 0

struct FrameCase {
    const char* name;
    float frame;     // seconds per frame
    bool continuous; // the mover's body sweeps its way
    float sideways;  // x of the mover's way; the gate spans x in [-3, 3]
    int enters;      // Enter hooks the gate hears over the whole run
};

// A kinematic trigger capsule, as the runner's, moved once per frame by its frame's length, so a
// long frame carries it far past the line between two physics steps.
class ContinuousTriggerTest : public PhysicsTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ContinuousTriggerTest, AThinGateIsMetOnceWhateverTheFrameLength) {
    const FrameCase& c = GetParam();
    GameObject& gate = Box("gate", {0.0f, 1.0f, kGateZ}, {6.0f, 2.0f, 0.1f}, true);
    Log(gate);
    GameObject& runner = Object("runner", {c.sideways, 0.0f, 0.0f});
    auto& capsule = runner.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.0f);
    capsule.SetCenter({0.0f, 0.5f, 0.0f});
    capsule.SetIsTrigger(true);
    AddKinematicBody(runner).continuousTriggers = c.continuous;
    Step(); // it joins where it stands

    int enters = 0;
    int exits = 0;
    float z = 0.0f;
    while (z < kRunLength) {
        z += kSpeed * c.frame;
        runner.transform().SetPosition({c.sideways, 0.0f, z});
        SceneManager::Tick(c.frame);
        SceneManager::EndFrame();
        for (const std::string& line : Take()) {
            if (line == "gate.Enter(runner)") {
                EXPECT_EQ(enters, exits) << "entered again without leaving, at z " << z;
                ++enters;
            }
            if (line == "gate.Exit(runner)") {
                ++exits;
                EXPECT_EQ(exits, enters) << "left without entering, at z " << z;
            }
        }
    }
    Step();
    Take();
    EXPECT_EQ(enters, c.enters);
    EXPECT_EQ(exits, c.enters) << "every crossing also ends";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ContinuousTriggerTest,
    ::testing::Values(FrameCase{"SixtiethOfASecond", 1.0f / 60.0f, true, 0.0f, 1},
                      FrameCase{"TenthOfASecond", 0.1f, true, 0.0f, 1},
                      FrameCase{"FifthOfASecond", 0.2f, true, 0.0f, 1},
                      FrameCase{"LongestFrame", 1.0f / 3.0f, true, 0.0f, 1},
                      FrameCase{"LongestFrameBesideTheGate", 1.0f / 3.0f, true, 3.5f, 0},
                      FrameCase{"LongestFrameWithoutSweeping", 1.0f / 3.0f, false, 0.0f, 0},
                      FrameCase{"SixtiethWithoutSweeping", 1.0f / 60.0f, false, 0.0f, 1}),
    [](const auto& param) { return std::string(param.param.name); });

class SweepTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Log(Box("gate", {0.0f, 0.0f, kGateZ}, {6.0f, 2.0f, 0.1f}, true));
        mover = &Box("mover", Vec3(0.0f), Vec3(0.4f));
        body = &AddKinematicBody(*mover);
        body->continuousTriggers = true;
        Step();
    }
    GameObject* mover = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(SweepTest, ATeleportedBodyDoesNotMeetWhatLiesOnTheWay) {
    mover->transform().SetPosition({0.0f, 0.0f, kRunLength});
    body->Teleported();
    Step();
    EXPECT_TRUE(Take().empty());
    // Only that one step: running back through the gate meets it.
    mover->transform().SetPosition(Vec3(0.0f));
    Step();
    EXPECT_EQ(Take(), Journal{"gate.Enter(mover)"});
}

TEST_F(SweepTest, AQueryBetweenStepsDoesNotShortenTheWay) {
    mover->transform().SetPosition({0.0f, 0.0f, kRunLength});
    RaycastHit hit;
    Physics::Raycast({0.0f, 5.0f, kRunLength}, -Vec3s::up, hit, 10.0f); // syncs the moved box early
    Step();
    EXPECT_EQ(Take(), Journal{"gate.Enter(mover)"});
    Step();
    EXPECT_EQ(Take(), Journal{"gate.Exit(mover)"});
}

TEST_F(SweepTest, SeveralStepsInOneFrameMeetTheGateOnce) {
    mover->transform().SetPosition({0.0f, 0.0f, kRunLength});
    SceneManager::Tick(Time::fixedDeltaTime * 4.0f);
    SceneManager::EndFrame();
    EXPECT_EQ(Take(), (Journal{"gate.Enter(mover)", "gate.Exit(mover)"}));
}

} // namespace
} // namespace sf::test
