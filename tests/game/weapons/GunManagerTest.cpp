/*
 * Builds a small scene with a three-weapon ladder and checks which weapon is current, and how many
 * stickmen it holds, after they are added, lost, consumed, spawned by a gate or moved to a skinned
 * weapon. A test calls Make first, then Collect feeds stickmen to the current weapon, whose count
 * moves the ladder up or down. Listeners attached in Make record weapon changes and collections
 * for later comparison. Preferences read at start must be stored before Make. The current weapon
 * has to be fetched again after a step, because the stickmen then sit on another one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/SceneController.h"
#include "game/level/LevelGenerator.h"
#include "game/objects/MathGate.h"
#include "game/objects/MathGates.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/StartStickman.h"
#include "game/objects/StickmanDummy.h"
#include "game/objects/StickmanFigure.h"
#include "game/scenes/InitOrder.h"
#include "game/templates/GunTemplate.h"
#include "game/templates/LevelTemplates.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/Laser.h"
#include "tests/game/GameFixture.h"
#include "tests/game/weapons/WeaponDefs.h"

namespace sf::game::test {
namespace {

// Each minimum is the previous weapon's slot count plus one, so the weapons cover 0 to 3, 4 to 6
// and 7 to 10 stickmen with no gap or overlap. The expected indices below all follow from these
// ranges.
constexpr int kSlots[] = {3, 6, 10}; // minimums 0, 4, 7

// What the level permits: maxGunIndex is the inclusive top of the climb and may exceed the table,
// while allWeaponsUnlocked has the weapons above that top made as well without letting the ladder
// climb to them.
struct LadderOptions {
    int maxGunIndex = 2;
    bool allWeaponsUnlocked = false;
};

// A ladder of three weapons of 3, 6 and 10 slots, each with a skinned twin named "Skin <i>".
class GunManagerTest : public GameTest {
protected:
    // Registers a scene builder, loads it and initialises the game. The options are captured by
    // value, so the stored builder does not depend on this call's parameter staying alive.
    void Make(LadderOptions options = {}) {
        SceneManager::Register("Game", [options](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<SceneController>();
            managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
            GameObject& character = s.CreateGameObject("Character");
            CapsuleCollider& capsule = character.AddComponent<CapsuleCollider>();
            GameObject& o = s.CreateGameObject("Gun Manager", &character.transform());
            GunManager& made = o.AddComponent<GunManager>();
            for (int i = 0; i < 3; ++i) {
                made.gunAssets.push_back(GunTemplate::Build(TestWeapon("Weapon " + std::to_string(i), kSlots[i])));
                // The twin has the same slot count as the plain weapon, so swapping in a skin
                // leaves the minimums and the capacity unchanged.
                made.gunAssetsWithSkins.push_back(GunTemplate::Build(TestWeapon("Skin " + std::to_string(i), kSlots[i])));
                // Lengths 1, 2 and 3 differ so that the height of the contact volume tells which
                // weapon it was fitted to.
                made.weponLenghts.push_back(1.0f + static_cast<float>(i));
            }
            made.maxGunIndex = options.maxGunIndex;
            made.isAllWeaponsUnlocked = options.allWeaponsUnlocked;
            made.capsuleCollider = capsule;
            made.collectableStickmanObject = LevelTemplates::CollectableStickman();
            // This one stands in the scene uncounted until a stickman is spawned by the game, and
            // then joins right after it. Stickmen added through Collect do not bring it in, so
            // Collect(4) gives exactly 4.
            GameObject& start = s.CreateGameObject("Start Stickman");
            StickmanFigure::Build(start, Colors::white);
            start.AddComponent<CollectableStickman>();
            start.AddComponent<StartStickman>();
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        gm = GameManager::Instance();
        ladder = GunManager::Instance();
        ASSERT_TRUE(gm && ladder);
        // Both listeners are attached before Init, so a change raised during initialisation would
        // also be recorded and would break the exact lists the tests expect.
        gm->OnGunChanged.Subscribe([this](int index) { changes.push_back(index); });
        gm->OnStickmanCollected.Subscribe([this] { ++collections; });
        gm->Init();
    }
    Scene& scene() const { return ladder->scene(); }
    // Looks the weapon up on each call. A reference kept across a climb, a step down or a skin
    // swap may name a weapon that is no longer current or no longer exists.
    Gun& Current() const { return *GunManager::CurrentGun(); }

    // Makes a stickman ready to be added: it is instantiated from the shared template and
    // initialised, but belongs to no weapon until AddToGun.
    CollectableStickman& Stickman() {
        GameObject& o = scene().Instantiate(LevelTemplates::CollectableStickman(), {0.0f, 0.0f, 4.0f}, kIdentityRotation);
        CollectableStickman& s = *o.GetComponent<CollectableStickman>();
        s.Init();
        return s;
    }
    // Adds straight to the weapon and so does not raise OnStickmanCollected; collections counts
    // the ones the game spawns. Current is read on each pass because an addition can move the
    // ladder.
    void Collect(int count) {
        for (int i = 0; i < count; ++i) Current().AddToGun(Stickman());
    }
    // Each weapon shows only while it is the current one.
    void ExpectOnlyCurrentShown() const {
        for (size_t i = 0; i < ladder->guns.size(); ++i)
            EXPECT_EQ(ladder->guns[i]->gameObject().activeSelf(), static_cast<int>(i) == ladder->currentGunIndex) << i;
    }

    GameManager* gm = nullptr;
    GunManager* ladder = nullptr;
    // Indices in the order they were reported. Replacing the current weapon by its skin reports
    // the same index again, so repeats are meaningful.
    std::vector<int> changes;
    int collections = 0;
};

TEST_F(GunManagerTest, ClimbsAtSlotsPlusOneAndTheTopTurnsTheNextIntoACoin) {
    Make();
    ASSERT_EQ(ladder->guns.size(), 3u);
    EXPECT_EQ(ladder->guns[0]->minStickmenCount, 0);
    EXPECT_EQ(ladder->guns[1]->minStickmenCount, 4);
    EXPECT_EQ(ladder->guns[2]->minStickmenCount, 7);
    EXPECT_EQ(ladder->maxCollectableStickmanCount, 10);
    Collect(3);
    EXPECT_EQ(ladder->currentGunIndex, 0);
    // The fourth stickman exceeds the 3 slots, so the ladder climbs and all four move along,
    // leaving the first weapon empty.
    Collect(1);
    EXPECT_EQ(ladder->currentGunIndex, 1);
    EXPECT_EQ(Current().stickmenCount(), 4);
    EXPECT_EQ(ladder->guns[0]->stickmenCount(), 0);
    EXPECT_EQ(changes, std::vector<int>{1});
    ExpectOnlyCurrentShown();
    // 4 and 3 make 7, the third weapon's minimum, and the next three fill its 10 slots.
    Collect(3);
    EXPECT_EQ(ladder->currentGunIndex, 2);
    Collect(3);
    ASSERT_EQ(Current().stickmenCount(), 10);
    CollectableStickman& eleventh = Stickman();
    // The handle is taken while the stickman still exists, because the object is gone by the time
    // of the check and its reference must not be used then.
    const Handle handle = eleventh.gameObject().handle();
    Current().AddToGun(eleventh);
    Frame();
    EXPECT_EQ(Object::Resolve(handle), nullptr) << "a coin, not a stickman";
    EXPECT_EQ(Current().stickmenCount(), 10);
    EXPECT_EQ(ladder->currentGunIndex, 2);
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
}

TEST_F(GunManagerTest, StickmenFlyIntoTheSlotsOfTheWeaponTheyMoveTo) {
    Make();
    Collect(4);
    // The stickmen need time to fly to their new places; positions are compared after the flight
    // has ended, which _isAssembling confirms.
    Frames(30);
    Gun& gun = Current();
    for (int i = 0; i < gun.stickmenCount(); ++i) {
        const Transform& t = gun.collectedStickmen[static_cast<size_t>(i)]->transform();
        const Transform& slot = gun.Slot(i)->transform();
        // A seated stickman is a sibling of its slot, not a child of it, and matches the slot's
        // world position.
        EXPECT_EQ(t.parent(), slot.parent()) << i;
        EXPECT_NEAR(glm::distance(t.position(), slot.position()), 0.0f, 1e-3f) << i;
    }
    EXPECT_FALSE(gun._isAssembling);
}

// One loss: held stickmen are collected first, lost are then taken in a single call, and gunIndex
// is the weapon expected afterwards.
struct LossCase {
    const char* name;
    int held, lost, gunIndex;
};

class GunManagerLossTest : public GunManagerTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(GunManagerLossTest, StepsDownToTheFirstWeaponTheRestFill) {
    Make();
    Collect(GetParam().held);
    // The remainder decides the weapon: 5 less 2 leaves 3, which fits the first, while 5 less 1
    // leaves 4, the second's minimum, and stays there.
    Current().LooseStickmen(GetParam().lost);
    EXPECT_EQ(ladder->currentGunIndex, GetParam().gunIndex);
    EXPECT_EQ(Current().stickmenCount(), GetParam().held - GetParam().lost);
    ExpectOnlyCurrentShown();
}

// Both sides of each boundary are covered. Eight less five leaves 3 and drops two weapons in one
// call, passing over the second.
INSTANTIATE_TEST_SUITE_P(Ladder, GunManagerLossTest,
                         ::testing::Values(LossCase{"FiveLoseTwo", 5, 2, 0}, LossCase{"FiveLoseOne", 5, 1, 1},
                                           LossCase{"EightLoseOne", 8, 1, 2}, LossCase{"EightLoseTwo", 8, 2, 1},
                                           LossCase{"EightLoseFive", 8, 5, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// One gate: a positive value adds stickmen and a negative one takes them. The expected count
// includes the start stickman whenever the gate adds.
struct GateCase {
    const char* name;
    int held, gate, gunIndex, count;
};

class GunManagerGateTest : public GunManagerTest, public ::testing::WithParamInterface<GateCase> {};

// The shipped gate on this ladder: a +N gate's stickmen arrive one after the other, each on the
// weapon the one before it climbed to (the start stickman joins with the first); a -N gate
// takes N.
TEST_P(GunManagerGateTest, AGateMovesTheLadderByItsValue) {
    Make();
    Collect(GetParam().held);
    // The generator serves here as the source of the gate prefab, which Supply fills in; it is not
    // asked to generate a level.
    LevelGenerator& generator = scene().CreateGameObject("Level Generator").AddComponent<LevelGenerator>();
    LevelTemplates::Supply(generator);
    MathGates& pair = *scene().Instantiate(generator._mathGatesPrefab, {0, 0, 20}, kIdentityRotation).GetComponent<MathGates>();
    // The value has to be set before InitGates, which prepares the gates from it.
    pair.leftGateValue = GetParam().gate;
    pair.InitGates();
    // Larger gates spread their stickmen over several frames. No frame is run after the gate is
    // passed, so a bigger value would be checked before all had arrived.
    ASSERT_LE(GetParam().gate, MathGate::kStickmenPerFrame) << "all in the frame the gate is passed";
    pair.leftGate->Interract(pair.transform());
    EXPECT_EQ(ladder->currentGunIndex, GetParam().gunIndex);
    EXPECT_EQ(Current().stickmenCount(), GetParam().count);
    for (size_t i = 0; i < ladder->guns.size(); ++i) {
        if (static_cast<int>(i) != ladder->currentGunIndex) {
            EXPECT_EQ(ladder->guns[i]->stickmenCount(), 0) << i;
        }
    }
    ExpectOnlyCurrentShown();
}

// With nothing held, a gate of 7 gives 7 plus the start stickman, 8 in all, on the third weapon.
// Two held and a gate of 3 give 6, which just fills the second. Taking 5 from 2 stops at zero.
INSTANTIATE_TEST_SUITE_P(Ladder, GunManagerGateTest,
                         ::testing::Values(GateCase{"NoneGainSevenToTheTop", 0, 7, 2, 8},
                                           GateCase{"TwoGainThree", 2, 3, 1, 6},
                                           GateCase{"ThreeGainOneToTheSecond", 3, 1, 1, 5},
                                           GateCase{"EightLoseTwo", 8, -2, 1, 6},
                                           GateCase{"EightLoseFive", 8, -5, 0, 3},
                                           GateCase{"TenLoseOne", 10, -1, 2, 9},
                                           GateCase{"TwoLoseFive", 2, -5, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(GunManagerTest, EmptiedWhilePlayingEndsTheRunOnTheFirstWeapon) {
    Make();
    gm->StartLevel();
    Collect(5);
    // Ten are asked for and five are held, so the weapon is emptied. Make puts no revive panel in
    // the scene, and the state is already Fail when the call returns.
    Current().LooseStickmen(10);
    EXPECT_EQ(ladder->currentGunIndex, 0);
    EXPECT_EQ(Current().stickmenCount(), 0);
    EXPECT_EQ(gm->gameState, GameState::Fail);
}

TEST_F(GunManagerTest, ConsumingStepsDownBelowTheMinimum) {
    Make();
    Collect(4);
    ASSERT_EQ(ladder->currentGunIndex, 1);
    // Consuming takes one stickman and returns it: 4 become 3, below the second weapon's minimum,
    // so the ladder steps down within the call.
    EXPECT_NE(Current().ConsumeStickmen(), nullptr);
    EXPECT_EQ(ladder->currentGunIndex, 0);
    EXPECT_EQ(Current().stickmenCount(), 3);
}

// Every count on the way down, the minimum of each weapon included: each count belongs to one weapon.
TEST_F(GunManagerTest, ConsumingOneByOneFromTheTopStepsDownExactlyBelowEachMinimum) {
    Make({.maxGunIndex = 2});
    Collect(kSlots[2]);
    ASSERT_EQ(ladder->currentGunIndex, 2);
    // Starts at 9, the count after the first removal, and ends with one stickman left. Counts 9 to
    // 7 expect the third weapon, 6 to 4 the second and 3 to 1 the first.
    for (int count = kSlots[2] - 1; count >= 1; --count) {
        ASSERT_NE(Current().ConsumeStickmen(), nullptr) << count;
        const int expected = count >= ladder->guns[2]->minStickmenCount ? 2 : count >= ladder->guns[1]->minStickmenCount ? 1 : 0;
        EXPECT_EQ(ladder->currentGunIndex, expected) << count << " stickmen";
        EXPECT_EQ(Current().stickmenCount(), count);
    }
}

// One saved selection: the text found at start, the weapons made from it and the exact text saved
// afterwards.
struct RecordCase {
    const char* name;
    const char* stored; // nullptr: never written
    std::vector<std::string> gunNames;
    const char* written;
};

class GunManagerRecordTest : public GunManagerTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(GunManagerRecordTest, ReadsRepairsAndWritesTheWeaponSelection) {
    // A null entry leaves the preference unset, which is a different start from storing an empty
    // or broken text.
    if (GetParam().stored) Prefs::SetString("WeaponSelectionData", GetParam().stored);
    Make();
    std::vector<std::string> names;
    for (const Ref<Gun>& gun : ladder->guns) names.push_back(gun->gunName);
    EXPECT_EQ(names, GetParam().gunNames);
    EXPECT_EQ(Prefs::GetString("WeaponSelectionData"), GetParam().written);
}

// A 1 in weaponFlags picks the skinned twin; isSkinUnlockedFlags is carried along without
// affecting the choice. In the shorter layout weapon 1 gets its skin although its unlock flag is
// absent, and weapon 0 stays plain although its flag is 1. Missing entries are filled with 0, and
// text that cannot be read gives all zeros.
INSTANTIATE_TEST_SUITE_P(
    Selection, GunManagerRecordTest,
    ::testing::Values(
        RecordCase{"FirstStart", nullptr, {"Weapon 0", "Weapon 1", "Weapon 2"},
                   R"({"weaponFlags":[0,0,0],"isSkinUnlockedFlags":[0,0,0]})"},
        RecordCase{"NullText", "Null", {"Weapon 0", "Weapon 1", "Weapon 2"},
                   R"({"weaponFlags":[0,0,0],"isSkinUnlockedFlags":[0,0,0]})"},
        RecordCase{"Unreadable", "{weaponFlags:", {"Weapon 0", "Weapon 1", "Weapon 2"},
                   R"({"weaponFlags":[0,0,0],"isSkinUnlockedFlags":[0,0,0]})"},
        RecordCase{"OlderShorterLayout", R"({"weaponFlags":[0,1],"isSkinUnlockedFlags":[1]})",
                   {"Weapon 0", "Skin 1", "Weapon 2"}, R"({"weaponFlags":[0,1,0],"isSkinUnlockedFlags":[1,0,0]})"},
        RecordCase{"EquippedSkins", R"({"weaponFlags":[1,0,1],"isSkinUnlockedFlags":[1,1,1]})",
                   {"Skin 0", "Weapon 1", "Skin 2"}, R"({"weaponFlags":[1,0,1],"isSkinUnlockedFlags":[1,1,1]})"}),
    [](const auto& param) { return std::string(param.param.name); });

// The options a level sets, with the number of weapons made, the top index after capping and the
// capacity of that top weapon.
struct SizeCase {
    const char* name;
    LadderOptions options;
    size_t guns;
    int maxGunIndex;
    int maxStickmen;
};

class GunManagerSizeTest : public GunManagerTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(GunManagerSizeTest, MakesTheWeaponsTheLevelAllowsAndTheTableHas) {
    Make(GetParam().options);
    EXPECT_EQ(ladder->guns.size(), GetParam().guns);
    EXPECT_EQ(ladder->maxGunIndex, GetParam().maxGunIndex);
    EXPECT_EQ(ladder->maxCollectableStickmanCount, GetParam().maxStickmen);
    // One more than the capacity is offered, so the count must stop at the top weapon's slots even
    // where higher weapons exist.
    Collect(GetParam().maxStickmen + 1);
    EXPECT_EQ(Current().stickmenCount(), GetParam().maxStickmen);
}

// A top of 14 is cut to 2, the last index of a three-weapon table. With everything unlocked and a
// top of 1, three weapons exist but the capacity stays at the second's 6.
INSTANTIATE_TEST_SUITE_P(Ladder, GunManagerSizeTest,
                         ::testing::Values(SizeCase{"FirstWeaponOnly", {0, false}, 1, 0, 3},
                                           SizeCase{"TwoWeapons", {1, false}, 2, 1, 6},
                                           SizeCase{"MoreThanTheTableHas", {14, false}, 3, 2, 10},
                                           SizeCase{"AllUnlockedKeepsTheLevelsTop", {1, true}, 3, 1, 6}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(GunManagerTest, StartStickmenArriveAfterATenthOfASecondAndTheStartStickmanJoinsThem) {
    Prefs::SetInt("StickmanIncrementalLevel", 5);
    Make();
    EXPECT_EQ(Current().stickmenCount(), 0);
    Frames(3);
    EXPECT_EQ(Current().stickmenCount(), 0) << "not before 0.1 s";
    // Three frames fall short of the delay and nine reach past it. Five spawned stickmen and the
    // start stickman make 6, enough for the second weapon, yet collections stays at 5 because the
    // start stickman raises no event.
    Frames(6);
    EXPECT_EQ(collections, 5);
    EXPECT_EQ(Current().stickmenCount(), 6);
    EXPECT_EQ(ladder->currentGunIndex, 1);
    EXPECT_EQ(Current().collectedStickmen[1]->name(), "Start Stickman") << "right after the first of them";
}

TEST_F(GunManagerTest, ABoughtStickmanJoinsTheCurrentWeapon) {
    Make();
    Collect(2);
    // Raised directly in place of a purchase. The two held, the spawned one and the start stickman
    // make 4, and the event count rises by one.
    gm->OnStickmanCountUpgraded.Raise();
    EXPECT_EQ(Current().stickmenCount(), 3 + 1) << "the spawned one and the start stickman after it";
    EXPECT_EQ(collections, 1);
}

TEST_F(GunManagerTest, TheContactVolumeReachesTheCurrentWeaponsMuzzle) {
    Make();
    const CapsuleCollider& capsule = *ladder->capsuleCollider;
    EXPECT_EQ(capsule.direction(), CapsuleDirection::Z);
    EXPECT_FLOAT_EQ(capsule.height(), 1.0f);
    Collect(4);
    EXPECT_FLOAT_EQ(capsule.height(), 2.0f);
    // The centre lies half the height ahead, so the volume starts at the character and ends at the
    // weapon's length: height 2 around z 1 spans 0 to 2.
    EXPECT_EQ(capsule.center(), Vec3(0.0f, 1.0f, 1.0f));
}

TEST_F(GunManagerTest, TheLaserOpensOnceUnlockedAndFollowsTheCurrentWeapon) {
    Make();
    Collect(2);
    EXPECT_FALSE(Current()._laser->isOpen()) << "locked";
    // The flag is set without any notification, and the laser is checked after the next stickman
    // is added. The one after that climbs to the second weapon, so the open laser must move there.
    ladder->isLaserUnlocked = true;
    Collect(1);
    EXPECT_TRUE(ladder->guns[0]->_laser->isOpen());
    Collect(1);
    EXPECT_FALSE(ladder->guns[0]->_laser->isOpen());
    EXPECT_TRUE(ladder->guns[1]->_laser->isOpen());
}

TEST_F(GunManagerTest, ASkinForTheCurrentWeaponTakesItsStickmen) {
    Make();
    Collect(2);
    const Handle old = ladder->guns[0]->gameObject().handle();
    // The index stays 0 but is still reported, since listeners have to pick up the new weapon
    // object. The old one is gone a frame later.
    ladder->ReplaceGunWithSkin(0);
    Frame();
    EXPECT_EQ(Object::Resolve(old), nullptr);
    EXPECT_EQ(Current().gunName, "Skin 0");
    EXPECT_EQ(ladder->guns[0].Get(), &Current());
    EXPECT_EQ(Current().stickmenCount(), 2);
    EXPECT_EQ(changes, std::vector<int>{0});
    // Moved stickmen are still in flight after the swap; waiting shows that destroying the old
    // weapon does not destroy them later on.
    Frames(30);
    for (const Ref<CollectableStickman>& s : Current().collectedStickmen) EXPECT_TRUE(s) << "the old weapon took none along";
    EXPECT_EQ(Prefs::GetString("WeaponSelectionData"), R"({"weaponFlags":[0,0,0],"isSkinUnlockedFlags":[0,0,0]})")
        << "for this level only";
}

TEST_F(GunManagerTest, ASkinForAHigherWeaponClimbsToIt) {
    Make();
    Collect(1);
    // The ladder is filled up to the skinned weapon's minimum of 4: one held, a spawned one, the
    // start stickman behind it and a second spawned one. Index 1 is reported twice.
    ladder->ReplaceGunWithSkin(1);
    EXPECT_EQ(ladder->currentGunIndex, 1);
    EXPECT_EQ(Current().gunName, "Skin 1");
    EXPECT_EQ(Current().stickmenCount(), 4);
    EXPECT_EQ(Current().minStickmenCount, 4);
    EXPECT_EQ(collections, 2) << "one per spawned stickman; the start stickman joins after the first without one";
    EXPECT_EQ(changes, (std::vector<int>{1, 1}));
    ExpectOnlyCurrentShown();
}

TEST_F(GunManagerTest, ASkinForALowerWeaponWaitsForTheLadderToStepDown) {
    Make();
    Collect(5);
    ASSERT_EQ(ladder->currentGunIndex, 1);
    // The address is kept to show that the very same weapon stays in use, not an equal one made
    // anew.
    Gun* current = &Current();
    ladder->ReplaceGunWithSkin(0);
    EXPECT_EQ(&Current(), current);
    EXPECT_EQ(Current().stickmenCount(), 5);
    EXPECT_EQ(ladder->guns[0]->gunName, "Skin 0");
    ExpectOnlyCurrentShown();
    // Five less three leaves 2, which sends the ladder down to the first place, where the skin now
    // stands.
    Current().LooseStickmen(3);
    EXPECT_EQ(Current().gunName, "Skin 0");
    EXPECT_EQ(Current().stickmenCount(), 2);
}

TEST_F(GunManagerTest, ASkinForAWeaponOutsideTheLadderChangesNothing) {
    Make({1, false});
    Collect(2);
    // Two weapons exist, at indices 0 and 1, so 2 lies just past the end and -1 just before the
    // start; both calls must leave the ladder as it was.
    ladder->ReplaceGunWithSkin(2);
    ladder->ReplaceGunWithSkin(-1);
    EXPECT_EQ(ladder->guns.size(), 2u);
    EXPECT_EQ(Current().gunName, "Weapon 0");
    EXPECT_TRUE(changes.empty());
}

TEST_F(GunManagerTest, ASkinAboveTheLevelsTopStopsTheClimbAtTheTop) {
    Make({0, true});
    Collect(1);
    // All three weapons exist, so the skin is swapped in, but the level's top is index 0. Stickmen
    // are added until its 3 slots are full, and the climb ends there although the third weapon
    // needs 7.
    ladder->ReplaceGunWithSkin(2);
    EXPECT_EQ(ladder->currentGunIndex, 0);
    EXPECT_EQ(Current().stickmenCount(), 3);
    EXPECT_EQ(ladder->guns[2]->gunName, "Skin 2");
}

} // namespace
} // namespace sf::game::test
