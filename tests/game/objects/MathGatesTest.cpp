/*
 * Passes a gun of twelve slots through pairs of gates and checks the stickmen gained or lost, the
 * panel shown and the closing of the pair. Pair sets both values and initialises the gates, Fill
 * seats stickmen beforehand, and Interract on one side stands for the runner's touch. Results are
 * read from two counts that can differ: stickmen seated on the gun, and collection events raised.
 * The last test lets the level generator build the pairs from records instead.
 */
#include "game/objects/MathGates.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneController.h"
#include "game/level/LevelGenerator.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/MathGate.h"
#include "game/scenes/InitOrder.h"
#include "game/templates/GunTemplate.h"
#include "game/templates/LevelTemplates.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "tests/game/GameFixture.h"
#include "tests/game/weapons/WeaponDefs.h"

#include <gtest/gtest.h>

#include <limits>

namespace sf::game::test {
namespace {

// The shipped gate template in a scene with a gun of twelve slots.
class MathGatesTest : public GameTest {
protected:
    static constexpr int kSlots = 12;

    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<SceneController>();
            managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
            GameObject& ladder = s.CreateGameObject("Gun Manager");
            Gun& weapon = *s.Instantiate(GunTemplate::Build(TestWeapon("Test", kSlots)), &ladder.transform())
                                .GetComponent<Gun>();
            // The gun is initialised before the manager takes it as current, so the tests receive
            // one that is ready for stickmen.
            weapon.Init();
            ladder.AddComponent<GunManager>().currentGun = weapon;
            LevelTemplates::Supply(s.CreateGameObject("Level Generator").AddComponent<LevelGenerator>());
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        gm = GameManager::Instance();
        gun = GunManager::CurrentGun();
        generator = LevelGenerator::Instance();
        ASSERT_TRUE(gm && gun && generator);
        // The token is kept in a member so that it outlasts SetUp and the count runs through the
        // whole test.
        collected = gm->OnStickmanCollected.Subscribe([this] { ++collectedEvents; });
    }

    // The values must be in place before InitGates, which hands them to the two gates and sets
    // their labels and looks.
    MathGates& Pair(int left, int right) {
        GameObject& o = SceneManager::activeScene()->Instantiate(generator->_mathGatesPrefab, {0, 0, 20},
                                                                 kIdentityRotation);
        MathGates& pair = *o.GetComponent<MathGates>();
        pair.leftGateValue = left;
        pair.rightGateValue = right;
        pair.InitGates();
        return pair;
    }
    // Seats stickmen directly on the gun without raising the collection event, so
    // `collectedEvents` counts only what gates hand over. `count` should not exceed kSlots if
    // every stickman is to find a place.
    void Fill(int count) {
        for (int i = 0; i < count; ++i)
            gun->AddToGun(*SceneManager::activeScene()
                               ->Instantiate(generator->_collectableStickmanPrefab, {0, 0, 3}, kIdentityRotation)
                               .GetComponent<CollectableStickman>());
    }
    // A gate is closed by disabling its collider, so this is what decides whether it can still be
    // touched.
    static bool Passable(const MathGate& gate) {
        return gate.gameObject().GetComponent<Collider>()->enabled();
    }
    // Reads the colour as drawn, which can turn grey on one panel while the other keeps its own.
    static Color PanelColor(const MathGate& gate) { return gate.gateRenderer->drawnMaterial().color; }

    GameManager* gm = nullptr;
    Gun* gun = nullptr;
    LevelGenerator* generator = nullptr;
    EventToken collected;
    int collectedEvents = 0;
};

TEST_F(MathGatesTest, EachSideShowsItsSignedValueInTheLookOfItsSign) {
    struct Case {
        int value;
        const char* label;
        bool negativeLook;
    };
    // Zero is the edge case: it is labelled "+0" and takes the positive look.
    const Case cases[] = {
        {3, "+3", false}, {-2, "-2", true}, {0, "+0", false}, {-15, "-15", true}, {40, "+40", false}};
    for (const Case& c : cases) {
        // The right side gets the opposite value, which shows that the two gates do not share one.
        MathGates& pair = Pair(c.value, -c.value);
        EXPECT_EQ(pair.leftGate->gateText->text(), c.label) << c.value;
        EXPECT_EQ(pair.leftGate->gateValue, c.value);
        EXPECT_EQ(pair.leftGate->parent.Get(), &pair);
        // Material 0 is the positive look and 1 the negative.
        EXPECT_EQ(pair.leftGate->gateRenderer->sharedMaterial(), pair.materials[c.negativeLook ? 1 : 0])
            << c.value;
        EXPECT_EQ(pair.rightGate->gateValue, -c.value);
    }
}

TEST_F(MathGatesTest, MinusFiveWithThreeOnTheGunTakesEverything) {
    Fill(3);
    MathGates& pair = Pair(-5, 2);
    Transform& self = pair.transform();
    pair.leftGate->Interract(self);
    // Taking 5 from 3 stops at an empty gun, and stickmen taken away raise no collection event.
    EXPECT_EQ(gun->stickmenCount(), 0);
    EXPECT_EQ(collectedEvents, 0);
    EXPECT_FALSE(Passable(*pair.rightGate));
    EXPECT_EQ(PanelColor(*pair.leftGate), MathGate::kPassedColor);
}

TEST_F(MathGatesTest, PlusThreeAddsThreeNewStickmenAndClosesTheOtherSide) {
    Fill(1);
    MathGates& pair = Pair(3, -4);
    const Color otherBefore = PanelColor(*pair.rightGate);
    pair.leftGate->Interract(pair.transform());
    EXPECT_EQ(gun->stickmenCount(), 4);
    EXPECT_EQ(collectedEvents, 3);
    // Slot 0 holds the stickman from Fill, so the gate's three are in slots 1 to 3.
    for (int i = 1; i < 4; ++i) {
        const CollectableStickman* added = gun->collectedStickmen[static_cast<size_t>(i)].Get();
        ASSERT_NE(added, nullptr);
        EXPECT_NE(added->stickmanAnimator.Get(), nullptr)
            << "initialised";
    }
    EXPECT_EQ(PanelColor(*pair.leftGate), MathGate::kPassedColor);
    EXPECT_EQ(PanelColor(*pair.rightGate), otherBefore) << "only the passed panel greys";
    EXPECT_FALSE(Passable(*pair.leftGate));
    EXPECT_FALSE(Passable(*pair.rightGate));

    // A touch of the other side in the same physics step finds the pair closed.
    pair.rightGate->Interract(pair.transform());
    // Had the -4 side still worked, it would have emptied the gun of its four stickmen.
    EXPECT_EQ(gun->stickmenCount(), 4);
    EXPECT_EQ(PanelColor(*pair.rightGate), otherBefore);
}

TEST_F(MathGatesTest, TheMostNegativeGateTakesEverythingWithoutOverflowing) {
    Fill(3);
    MathGates& pair = Pair(std::numeric_limits<int>::min(), 0);
    // The smallest int has no positive counterpart: negating -2147483648 would overflow. Count
    // gives the largest int, 2147483647, instead, which is still far more than any gun holds.
    EXPECT_EQ(MathGate::Count(pair.leftGate->gateValue), std::numeric_limits<int>::max());
    pair.leftGate->Interract(pair.transform());
    EXPECT_EQ(gun->stickmenCount(), 0);
}

// A big gate must not freeze a frame: its stickmen come a few per frame until all have come.
TEST_F(MathGatesTest, ABigGateHandsItsStickmenOverAFewPerFrame) {
    // 32 stickmen for 12 slots, so the test covers both the spreading over frames and the overflow
    // of the gun.
    MathGates& pair = Pair(kSlots + 20, 0);
    pair.leftGate->Interract(pair.transform());
    // The first batch comes within the touch itself and the rest waits as pending; each later
    // frame hands over another batch.
    EXPECT_EQ(collectedEvents, MathGate::kStickmenPerFrame);
    EXPECT_EQ(pair.leftGate->pendingStickmen(), kSlots + 20 - MathGate::kStickmenPerFrame);
    Frame();
    EXPECT_EQ(collectedEvents, 2 * MathGate::kStickmenPerFrame);
    Frames(10);
    EXPECT_EQ(collectedEvents, kSlots + 20) << "every stickman of the gate is handed over";
    EXPECT_EQ(pair.leftGate->pendingStickmen(), 0);
    // The 20 stickmen past the last slot are counted as collected but take no place on the gun.
    EXPECT_EQ(gun->stickmenCount(), kSlots);
}

TEST_F(MathGatesTest, ZeroOnlyClosesThePairAndGreysItsPanel) {
    Fill(2);
    // The other side is worth 5, so an unchanged count of 2 also shows that closing the pair does
    // not apply its value.
    MathGates& pair = Pair(5, 0);
    EXPECT_EQ(pair.rightGate->gateText->text(), "+0");
    pair.rightGate->Interract(pair.transform());
    EXPECT_EQ(gun->stickmenCount(), 2);
    EXPECT_EQ(collectedEvents, 0);
    EXPECT_TRUE(pair.isClosed());
    EXPECT_FALSE(Passable(*pair.leftGate));
    EXPECT_EQ(PanelColor(*pair.rightGate), MathGate::kPassedColor);
}

TEST_F(MathGatesTest, StickmenBeyondTheLastSlotAreNotAdded) {
    Fill(kSlots - 1);
    MathGates& pair = Pair(4, 0);
    pair.leftGate->Interract(pair.transform());
    // 11 seated plus 4 would make 15, but the gun stops at its 12 slots.
    EXPECT_EQ(gun->stickmenCount(), kSlots);
    EXPECT_EQ(collectedEvents, 4) << "each stickman handed over counts";
}

TEST_F(MathGatesTest, TheGeneratorBuildsOneSidedPairsFromTheLevelFile) {
    struct Case {
        const char* name;
        bool left, right;
    };
    const Case cases[] = {{"left only", true, false}, {"right only", false, true}, {"both", true, true}};
    LevelData data;
    for (const Case& c : cases)
        data.mathGates.push_back({{0, 0, 10}, 2, -3, c.left, c.right});
    generator->BuildLevel(data, "7");
    const std::vector<MathGates*> pairs = SceneManager::FindAll<MathGates>(true);
    ASSERT_EQ(pairs.size(), std::size(cases));
    // Pairs are matched to cases by index, which relies on the search returning them in the order
    // of the records.
    for (size_t i = 0; i < pairs.size(); ++i) {
        const MathGates& pair = *pairs[i];
        EXPECT_EQ(pair.leftGateObject->activeSelf(), cases[i].left) << cases[i].name;
        EXPECT_EQ(pair.rightGateObject->activeSelf(), cases[i].right) << cases[i].name;
        // An absent side is switched off rather than left out, so its gate and label can still be
        // read.
        EXPECT_EQ(pair.leftGate->gateText->text(), "+2") << "a hidden side is initialised too";
        EXPECT_EQ(pair.rightGate->gateText->text(), "-3");
    }
}

} // namespace
} // namespace sf::game::test
