/*
 * Checks a stack that piles crates above a carrier: capacity, last-in first-out order, locking,
 * the jump and squash on arrival, and the haptic feedback. Build loads a scene with a carrier, its
 * stack and a line of loose crates, and stores pointers to the stack and the crates for the test.
 * Counts and parents change as soon as a call returns, while positions, scales and the removal of
 * a collider need frames to be stepped. Log lines are collected as well, since a refused call
 * shows itself partly through them.
 */
#include "game/objects/VerticalStack.h"

#include "engine/core/Log.h"
#include "engine/haptics/HapticsDevice.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Haptics.h"
#include "game/objects/Stackable.h"
#include "game/player/Player.h"
#include "game/templates/StackTemplates.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

constexpr float kLanded = 0.75f; // seconds: past the jump (0.4 s) and the squash (0.3 s)

// A carrier with a vertical stack above it and loose crates on the ground; log lines are kept.
class VerticalStackTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Haptics::Install(HapticsDef{.useController = false});
        // The view is copied into a string because the text behind it need not outlive the call.
        Log::SetListener([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is removed before the fixture is destroyed; a
        // later log line would otherwise write to a dead object.
        Log::SetListener({});
        GameTest::TearDown();
    }

    // The default of four crates is one more than the capacity of 3 that most tests use, which
    // leaves one to be refused.
    void Build(int maxStackCount, bool carrierIsPlayer = false, int crateCount = 4) {
        // The parameters are captured by copy because the registered builder can outlive this
        // call; the stack and crates are filled in through this when the scene loads.
        SceneManager::Register("Stack", [=, this](Scene& s) {
            GameObject& carrier = s.CreateGameObject("Carrier");
            if (carrierIsPlayer) carrier.AddComponent<Player>();
            stack = &StackTemplates::AddVerticalStack(carrier, maxStackCount);
            // An angle other than zero, so the test of the landing can tell that the offset was
            // applied.
            stack->_rotationOffset = {0.0f, 45.0f, 0.0f};
            for (int i = 0; i < crateCount; ++i) {
                // Level with the stack's base, so a jump's hop shows as height above its end.
                const Vec3 place{2.0f, StackTemplates::kStackOffset.y, static_cast<float>(i)};
                GameObject& crate = s.Instantiate(StackTemplates::StackableCrate(), place, kIdentityRotation);
                crates.push_back(&crate.transform());
            }
        });
        SceneManager::LoadScene("Stack");
        SceneManager::EndFrame();
    }

    // Counts whole-line matches, so a test can tell a message logged once from one that was
    // repeated.
    [[nodiscard]] int Logged(const std::string& line) const {
        int count = 0;
        for (const std::string& l : lines)
            count += l == line ? 1 : 0;
        return count;
    }
    // A crate belongs to the stack when it is its direct child. This holds right after AddToStack,
    // before the jump has finished.
    [[nodiscard]] bool IsStacked(const Transform& crate) const {
        return crate.parent() == &stack->transform();
    }

    VerticalStack* stack = nullptr;
    std::vector<Transform*> crates;
    std::vector<std::string> lines;
};

TEST_F(VerticalStackTest, AFullStackIgnoresTheNextObjectAndTakesOneMoreAfterATake) {
    Build(3);
    for (Transform* crate : crates)
        stack->AddToStack(*crate);
    EXPECT_EQ(stack->GetStackCount(), 3);
    EXPECT_FALSE(IsStacked(*crates[3]));
    EXPECT_TRUE(crates[3]->GetComponent<BoxCollider>()->enabled()) << "a refused object keeps its collider";
    EXPECT_EQ(Logged("Stack is FULL"), 1);

    // Taking one out lowers the count to 2, so the crate refused above now fits and no second
    // "FULL" line is logged.
    EXPECT_EQ(stack->TakeFromStack(), crates[2]) << "the last one in comes out first";
    EXPECT_EQ(stack->GetStackCount(), 2);
    stack->AddToStack(*crates[3]);
    EXPECT_EQ(stack->GetStackCount(), 3);
    EXPECT_TRUE(IsStacked(*crates[3]));
    EXPECT_EQ(Logged("Stack is FULL"), 1);
}

TEST_F(VerticalStackTest, AnAddedObjectJumpsOntoTheTopSquashesAndLosesItsCollider) {
    Build(3);
    stack->AddToStack(*crates[0]);
    stack->AddToStack(*crates[1]);
    Transform& second = *crates[1];
    EXPECT_FALSE(second.GetComponent<BoxCollider>()->enabled()) << "switched off at once";

    // The second object rests two crate heights up. The removal test finds the same height for the
    // crate that takes over that place.
    const float top = StackTemplates::kCrateHeight * 2.0f;
    Frames(12); // 0.2 s: the middle of the jump
    EXPECT_GT(second.localPosition().y, top) << "it hops over the pile rather than sliding in";
    // 12 + 14 = 26 frames are about 0.43 s, just after the 0.4 s jump and well inside the 0.3 s
    // squash.
    Frames(14); // just past the landing: the squash has begun
    EXPECT_NEAR(second.localPosition().y, top, 1e-4f);
    EXPECT_NEAR(second.localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(second.localPosition().z, 0.0f, 1e-4f);
    EXPECT_GT(second.localScale().x, 1.0f);
    EXPECT_LT(second.localScale().y, 1.0f);
    // The collider goes in two stages: it is disabled when the crate is added and the component is
    // removed on landing, so code that looks for it in between still finds it.
    EXPECT_EQ(second.GetComponent<BoxCollider>(), nullptr) << "removed when it lands";

    Frames(static_cast<int>(kLanded * 60.0f));
    EXPECT_NEAR(glm::length(second.localScale() - Vec3(1.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(second.localRotation(), EulerToQuat({0.0f, 45.0f, 0.0f}))), 1.0f, 1e-4f);
}

struct RefusalCase {
    const char* name;
    int stacked; // objects added before the calls
    bool locked;
    int expectedCountAfterTakes; // after one TakeFromStack and one RemoveFromStack
};

class VerticalStackRefusalTest : public VerticalStackTest,
                                 public ::testing::WithParamInterface<RefusalCase> {};

// A locked stack answers TakeFromStack as an empty one does, with null and the "EMPTY" line, even
// with two objects in it. RemoveFromStack leaves the stack as it is and logs nothing.
TEST_P(VerticalStackRefusalTest, EmptyOrLockedStacksGiveNothingBack) {
    const RefusalCase c = GetParam();
    Build(3);
    for (int i = 0; i < c.stacked; ++i)
        stack->AddToStack(*crates[static_cast<size_t>(i)]);
    if (c.locked) stack->LockStack();

    EXPECT_EQ(stack->TakeFromStack(), nullptr);
    stack->RemoveFromStack({0.0f, 0.0f, 5.0f});
    EXPECT_EQ(stack->GetStackCount(), c.expectedCountAfterTakes);
    EXPECT_EQ(Logged("Stack is EMPTY"), 1) << "only TakeFromStack says so";
    for (int i = 0; i < c.stacked; ++i)
        EXPECT_TRUE(IsStacked(*crates[static_cast<size_t>(i)]));

    // At most two crates were added before, so the fourth is still loose and there is room for it
    // under the capacity of 3. Once unlocked, the stack gives this one back first.
    stack->AddToStack(*crates[3]);
    EXPECT_EQ(stack->GetStackCount(), c.expectedCountAfterTakes + 1) << "a locked stack still takes objects";
    stack->UnlockStack();
    EXPECT_EQ(stack->TakeFromStack(), crates[3]);
}

INSTANTIATE_TEST_SUITE_P(Stacks, VerticalStackRefusalTest,
                         ::testing::Values(RefusalCase{"Empty", 0, false, 0},
                                           RefusalCase{"EmptyAndLocked", 0, true, 0},
                                           RefusalCase{"LockedWithTwo", 2, true, 2}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(VerticalStackTest, RemoveFromStackSendsTheTopObjectToTheLandingPoint) {
    Build(3);
    for (int i = 0; i < 2; ++i)
        stack->AddToStack(*crates[static_cast<size_t>(i)]);
    // 30 frames are 0.5 s, enough for the 0.4 s jump to end before the crate is sent off again.
    Frames(30);
    const Vec3 landing{-3.0f, 0.0f, 7.0f};
    stack->RemoveFromStack(landing);
    EXPECT_EQ(stack->GetStackCount(), 1);
    // The crate leaves the stack's hierarchy at once, so moving the carrier would no longer drag
    // it along on its way to the landing point.
    EXPECT_EQ(crates[1]->parent(), nullptr);
    Frames(30);
    EXPECT_NEAR(glm::length(crates[1]->position() - landing), 0.0f, 1e-4f);
    EXPECT_TRUE(IsStacked(*crates[0]));

    stack->AddToStack(*crates[2]);
    Frames(30);
    EXPECT_NEAR(crates[2]->localPosition().y, StackTemplates::kCrateHeight * 2.0f, 1e-4f)
        << "takes the freed place";
}

TEST_F(VerticalStackTest, ALoweredCapacityBelowTheCountRefusesMore) {
    Build(3);
    for (int i = 0; i < 2; ++i)
        stack->AddToStack(*crates[static_cast<size_t>(i)]);
    // The count of 2 is now above the capacity of 1. A check for equality alone would let the next
    // crate in; the two already stacked stay where they are.
    stack->ChangeMaxStackCount(1);
    stack->AddToStack(*crates[2]);
    EXPECT_EQ(stack->GetStackCount(), 2);
    EXPECT_FALSE(IsStacked(*crates[2]));
    EXPECT_EQ(Logged("Stack is FULL"), 1);
}

struct HapticCase {
    bool carrierIsPlayer;
    std::uint64_t expectedRequests; // for three objects added
};

class VerticalStackHapticTest : public VerticalStackTest, public ::testing::WithParamInterface<HapticCase> {};

// Three accepted crates give three requests when the carrier has a Player and none when it does
// not. The refused fourth adds nothing in either case.
TEST_P(VerticalStackHapticTest, OnlyAPlayersStackAnswersWithAHaptic) {
    Build(3, GetParam().carrierIsPlayer);
    for (int i = 0; i < 3; ++i)
        stack->AddToStack(*crates[static_cast<size_t>(i)]);
    stack->AddToStack(*crates[3]); // refused: no feedback either
    EXPECT_EQ(Haptics::Device().requestCount(), GetParam().expectedRequests);
}

INSTANTIATE_TEST_SUITE_P(Carriers, VerticalStackHapticTest,
                         ::testing::Values(HapticCase{true, 3}, HapticCase{false, 0}));

TEST_F(VerticalStackTest, AStackableJoinsTheFirstStackUnderTheToucherOnly) {
    Build(3);
    Transform& carrier = *stack->transform().parent();
    GameObject& stranger = carrier.scene().CreateGameObject("Stranger");

    Stackable& crate = *crates[0]->GetComponent<Stackable>();
    // The stranger has no stack beneath it, so the call must leave the crate untouched, including
    // its collider, for the second call to succeed.
    crate.Interract(stranger.transform());
    EXPECT_FALSE(IsStacked(*crates[0]));
    EXPECT_TRUE(crates[0]->GetComponent<BoxCollider>()->enabled())
        << "left for a character that can carry it";

    crate.Interract(carrier);
    EXPECT_TRUE(IsStacked(*crates[0]));
    EXPECT_EQ(stack->GetStackCount(), 1);
    // No frame has been stepped since the crate was added, so the collider component still exists
    // and can be asked whether it is enabled.
    EXPECT_FALSE(crates[0]->GetComponent<BoxCollider>()->enabled());
}

} // namespace
} // namespace sf::game::test
