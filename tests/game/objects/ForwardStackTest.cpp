/*
 * Checks the line of parts carried ahead of the character: how it follows and rolls, the wave that
 * runs through it when a part is added, and the two ways of losing parts. Build loads a scene with
 * a runner and a stack, then adds the parts in order, so index 0 is the nearest and the last one
 * the far end. Tests advance frames and compare transforms with values worked out independently.
 * The runner's enabled state matters as well, since an emptied line stops it.
 */
#include "game/objects/ForwardStack.h"

#include "engine/core/Time.h"
#include "engine/haptics/HapticsDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/player/LinearCharacterController.h"
#include "game/player/RunnerSettings.h"
#include "game/scenes/InitOrder.h"
#include "game/templates/RunnerTemplate.h"
#include "game/templates/StackTemplates.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kMaxHorizontalSpeed = 36.0f; // × the default smooth time 0.5 × kDt: a follow step of 0.3

// The runner standing at the origin (its level not started, so nothing but the stack moves it)
// and a forward stack with `count` parts lying behind the character.
class ForwardStackTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Haptics::Install(HapticsDef{.useController = false});
    }

    void Build(int count) {
        RunnerSettings settings;
        settings.maxHorizontalSpeed = kMaxHorizontalSpeed;
        settings.movementSpeed = 0.0f; // thrown parts must not be run into and taken again
        // The settings are copied into the lambda, which runs when the scene loads; stack and
        // parts are members, so they are filled through this.
        SceneManager::Register("Stacks", [=, this](Scene& s) {
            s.CreateGameObject("Managers").AddComponent<GameManager>().initOrder = InitOrder::Managers();
            RunnerTemplate::Build(s, settings);
            stack = &StackTemplates::AddForwardStack(s);
            for (int i = 0; i < count; ++i)
                parts.push_back(
                    &s.Instantiate(StackTemplates::StackPart(), kBehind, kIdentityRotation).transform());
        });
        SceneManager::LoadScene("Stacks");
        // Before the load is done stack is still null and parts is empty, so the parts can be
        // added only afterwards.
        SceneManager::EndFrame();
        for (Transform* part : parts)
            stack->AddPart(*part);
    }

    // Dereferenced without a check, so call it only after Build has loaded the scene.
    static LinearCharacterController& Runner() { return *LinearCharacterController::Instance(); }
    static Transform& Character() { return *Runner().player.Get(); }
    // The stack's own order, nearest first. It shrinks as parts are lost, whereas the parts member
    // keeps the pointers from Build.
    [[nodiscard]] std::vector<Transform*> Line() const {
        std::vector<Transform*> line;
        for (const Ref<Transform>& part : stack->CollectedStackParts)
            line.push_back(part.Get());
        return line;
    }

    static constexpr Vec3 kBehind{0.0f, 0.0f, -5.0f};
    ForwardStack* stack = nullptr;
    std::vector<Transform*> parts;
};

// For index 7 the ratio is 8 / 15, and 0.533 + 0.5 exceeds 1, so the part lands on its slot at
// once. For index 8 it is 7 / 15, which closes 0.967 of the gap.
struct FollowCase {
    int index;     // in a line of 10 with the ease offset 5
    float ratio;   // (10 - index + 5) / 15
    float closing; // share of the gap closed in one frame: min(1, ratio + 0.5)
};

class ForwardStackFollowTest : public ForwardStackTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(ForwardStackFollowTest, NearPartsFollowWithWeightOneFarOnesWithTheCubeOfTheirRatio) {
    const FollowCase c = GetParam();
    Build(10);
    // Moving the character aside gives the parts a sideways gap to close, on top of the one from
    // lying behind it.
    Character().SetLocalPosition({2.0f, 0.0f, 0.0f});
    const Vec3 target = Character().position();
    // Exactly one frame: the expected values below describe a single follow step from kBehind.
    Frame(kDt);

    // The sideways share falls with the cube of the ratio: index 0 moves 2 × 1 × 0.3 = 0.6, index
    // 5 only 2 × 0.296 × 0.3, about 0.18. This makes the line bend.
    const float sideways = target.x * c.ratio * c.ratio * c.ratio * 0.3f;
    // Slots lie one unit apart, at height 1, starting level with the character.
    const Vec3 slot{sideways, 1.0f, target.z + static_cast<float>(c.index)};
    // Index 9 closes 0.9 of the gap: with the character at z 0 its slot is at 9, so it goes from
    // -5 to -5 + 0.9 × 14 = 7.6.
    const Vec3 expected = kBehind + c.closing * (slot - kBehind);
    const Vec3 actual = parts[static_cast<size_t>(c.index)]->position();
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Line, ForwardStackFollowTest,
                         ::testing::Values(FollowCase{0, 1.0f, 1.0f}, FollowCase{5, 10.0f / 15.0f, 1.0f},
                                           FollowCase{7, 8.0f / 15.0f, 1.0f}, // the last to land on its slot
                                           FollowCase{8, 7.0f / 15.0f, 7.0f / 15.0f + 0.5f},
                                           FollowCase{9, 6.0f / 15.0f, 6.0f / 15.0f + 0.5f}));

TEST_F(ForwardStackTest, EveryPartRollsAboutTheRunningAxisAt200DegreesASecond) {
    Build(3);
    Frames(30);
    // The angle follows from the running time and not from when a part was added, so the parts
    // turn in step.
    const Quat roll = glm::angleAxis(glm::radians(Time::time() * -200.0f), Vec3s::forward);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    for (Transform* part : parts)
        EXPECT_NEAR(std::abs(glm::dot(part->rotation(), roll)), 1.0f, 1e-4f);
}

TEST_F(ForwardStackTest, AddingTagsThePartGivesAHapticAndRunsAWaveFromTheFarEnd) {
    Build(2);
    // Lets the waves started by Build die out; otherwise a punched scale could not be ascribed to
    // the new part.
    Frames(60);
    const std::uint64_t before = Haptics::Device().requestCount();
    GameObject& extra =
        SceneManager::activeScene()->Instantiate(StackTemplates::StackPart(), kBehind, kIdentityRotation);
    stack->AddPart(extra.transform());
    EXPECT_EQ(extra.tag(), "Part");
    EXPECT_EQ(Haptics::Device().requestCount(), before + 1);
    ASSERT_EQ(Line().back(), &extra.transform());

    // The rest scale is one, so any clear departure from it means that a punch is running.
    auto punched = [](const Transform* t) { return glm::length(t->localScale() - Vec3(1.0f)) > 1e-3f; };
    Frame(kDt);
    EXPECT_TRUE(punched(&extra.transform())) << "the far end first";
    EXPECT_FALSE(punched(parts[0])) << "the nearest part waits for the wave";
    bool nearestPunched = false;
    // The wave's pace is left open: it only has to arrive at the nearest part within 20 frames.
    for (int i = 0; i < 20 && !nearestPunched; ++i) {
        Frame(kDt);
        nearestPunched = punched(parts[0]);
    }
    EXPECT_TRUE(nearestPunched);
}

TEST_F(ForwardStackTest, OverlappingWavesLeaveEveryPartAtItsOwnScale) {
    Build(0);
    Scene& scene = *SceneManager::activeScene();
    // A part is added every frame, so new waves start while earlier ones still run. A punch that
    // took a punched scale as its base would leave the part at a wrong size.
    for (int i = 0; i < 4; ++i) {
        stack->AddPart(
            scene.Instantiate(StackTemplates::StackPart(), kBehind, kIdentityRotation).transform());
        Frame(kDt);
    }
    Frames(60);
    for (Transform* part : Line())
        EXPECT_NEAR(glm::length(part->localScale() - Vec3(1.0f)), 0.0f, 1e-5f);
}

// Hitting index i keeps the i parts before it. Index 0 therefore empties the line, the one case in
// which the runner stops.
struct RemoveRestCase {
    const char* name;
    int index;       // of the part hit, in a line of 10
    bool runnerRuns; // afterwards
};

class ForwardStackRemoveRestTest : public ForwardStackTest,
                                   public ::testing::WithParamInterface<RemoveRestCase> {};

TEST_P(ForwardStackRemoveRestTest, TheHitPartAndAllAfterItAreThrownAheadAndBecomeCollectable) {
    const RemoveRestCase c = GetParam();
    Build(10);
    // The runner has to be running for its stop to be seen; with a movement speed of zero it still
    // stays in place.
    GameManager::Instance()->StartLevel();
    // Gives the parts half a second to reach their slots before the throw is measured from there.
    Frames(30);
    // Copied before the hit, because the thrown parts vanish from the stack's line but must still
    // be followed.
    const std::vector<Transform*> before = Line();
    std::vector<Vec3> thrownFrom;
    for (size_t i = static_cast<size_t>(c.index); i < before.size(); ++i)
        thrownFrom.push_back(before[i]->position());
    const std::uint64_t haptics = Haptics::Device().requestCount();

    stack->RemoveRest(*before[static_cast<size_t>(c.index)]);
    EXPECT_EQ(Haptics::Device().requestCount(), haptics + 1);
    // For index 4 the parts 0 to 3 remain in their old order and six are thrown.
    EXPECT_EQ(Line(), std::vector<Transform*>(before.begin(), before.begin() + c.index));
    EXPECT_EQ(Runner().enabled(), c.runnerRuns);

    // After half a second the parts are still flying and keep the old tag; another half second
    // brings them down.
    Frames(30);
    EXPECT_EQ(before[static_cast<size_t>(c.index)]->tag(), "Part") << "in flight it cannot be taken";
    Frames(30);
    for (size_t i = 0; i < thrownFrom.size(); ++i) {
        const Transform& thrown = *before[static_cast<size_t>(c.index) + i];
        const Vec3 travel = thrown.position() - thrownFrom[i];
        EXPECT_EQ(thrown.tag(), "Collectable Part");
        // The landing point is scattered: up to 3 units to either side and 20 to 28 ahead, at the
        // height the part started from.
        EXPECT_LE(std::abs(travel.x), 3.0f);
        EXPECT_NEAR(travel.y, 0.0f, 1e-4f);
        EXPECT_GE(travel.z, 20.0f);
        EXPECT_LE(travel.z, 28.0f);
        // Once down, a part lies pitched by -90 degrees, whatever roll it had in the line.
        EXPECT_NEAR(std::abs(glm::dot(thrown.rotation(), EulerToQuat({-90.0f, 0.0f, 0.0f}))), 1.0f, 1e-4f);
    }
    for (Transform* kept : Line())
        EXPECT_EQ(kept->tag(), "Part");
}

INSTANTIATE_TEST_SUITE_P(Line, ForwardStackRemoveRestTest,
                         ::testing::Values(RemoveRestCase{"First", 0, false},
                                           RemoveRestCase{"Middle", 4, true},
                                           RemoveRestCase{"Last", 9, true}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(ForwardStackTest, APartOutsideTheLineIsNotRemovedFromIt) {
    Build(2);
    GameManager::Instance()->StartLevel();
    // Has a transform but was never added. Removing it must change nothing, not even ask for a
    // haptic.
    GameObject& stranger = SceneManager::activeScene()->CreateGameObject("Stranger");
    const std::uint64_t haptics = Haptics::Device().requestCount();
    stack->RemoveRest(stranger.transform());
    EXPECT_EQ(Line().size(), 2u);
    EXPECT_EQ(Haptics::Device().requestCount(), haptics);
    EXPECT_TRUE(Runner().enabled());
}

struct RemovePartCase {
    int count;       // parts in the line; the first is removed
    bool runnerRuns; // afterwards
};

class ForwardStackRemovePartTest : public ForwardStackTest,
                                   public ::testing::WithParamInterface<RemovePartCase> {};

TEST_P(ForwardStackRemovePartTest, RemovePartDestroysItAndAnEmptyLineStopsTheRunner) {
    const RemovePartCase c = GetParam();
    Build(c.count);
    GameManager::Instance()->StartLevel();
    // A ref turns false once its object is destroyed, so it can be tested safely where the raw
    // pointer could not.
    const Ref<Transform> removed = parts[0];
    stack->RemovePart(*parts[0]);
    // The line is shortened at once, but the object itself is gone only after the next frame.
    EXPECT_EQ(Line().size(), static_cast<size_t>(c.count - 1));
    EXPECT_EQ(Runner().enabled(), c.runnerRuns);
    Frame(kDt);
    EXPECT_FALSE(removed);
    if (c.runnerRuns) {
        // The second part moves up to the front of the line.
        EXPECT_EQ(Line().front(), parts[1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Line, ForwardStackRemovePartTest,
                         ::testing::Values(RemovePartCase{1, false}, RemovePartCase{2, true}));

} // namespace
} // namespace sf::game::test
