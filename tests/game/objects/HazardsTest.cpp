/*
 * Builds small levels from hand-written records and checks how barrels, giants, ramps, turning
 * arms, movers and shakers respond to damage, game events and time. A typical test fills a
 * LevelData, hands it to Build, finds the resulting components in the scene, then strikes them,
 * raises a game manager event or runs frames. Objects that are not level records are created by
 * hand after EnsureLevel, which supplies the gun whose scene they join. Where an object may be
 * destroyed, its handle is taken beforehand and resolved afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/objects/BreakableObstacle.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/EscapingGiant.h"
#include "game/objects/ExplosiveBarrel.h"
#include "game/objects/ILevelEndRoad.h"
#include "game/objects/JumpRamp.h"
#include "game/objects/Obstacle.h"
#include "game/objects/PeriodicMover.h"
#include "game/objects/RotatingObstacle.h"
#include "game/objects/RotationShaker.h"
#include "game/objects/Rotator.h"
#include "game/objects/TimeSensitiveActionObject.h"
#include "game/objects/TurnPlatform.h"
#include "tests/game/objects/LevelObjectsFixture.h"

namespace sf::game::test {
namespace {

// A segment of a level-end course that counts the blocks registering with it.
class CountingSegment : public Component, public ILevelEndRoad {
public:
    // Only counts the calls, so a test can tell one registration from none or from several.
    void RegisterMultiplier() override { ++registered; }
    int registered = 0;
};

// Records the level's start and end.
class LevelWatcher : public TimeSensitiveActionObject {
public:
    void StartAction(int level) override { started = level; }
    void StopAction() override { ++stopped; }
    // Starts at -1 so that a start with level 0 would still differ from no start.
    int started = -1;
    int stopped = 0;
};

class HazardsTest : public LevelObjectsTest {
protected:
    // `explodeDamage` is what the blast deals to things around it, while `damage` is what running
    // into the barrel costs the gun in stickmen.
    static ExplosiveBarrelData BarrelRecord(const Vec3& at, int health, int explodeDamage, int damage = 1) {
        ExplosiveBarrelData b;
        b.position = at;
        b.health = health;
        b.explodeDamage = explodeDamage;
        b.damage = damage;
        return b;
    }
    template <typename T> [[nodiscard]] std::vector<T*> All() const { return SceneManager::FindAll<T>(); }
    // Takes a handle rather than a pointer, because it is asked about objects that may already be
    // destroyed.
    static bool Gone(const Handle& h) { return Object::Resolve(h) == nullptr; }
    // A stickman counts as on the road when it has no parent; one that hangs under another object
    // is left out.
    [[nodiscard]] int StickmenOnTheRoad() const {
        int count = 0;
        for (CollectableStickman* s : All<CollectableStickman>())
            count += s->transform().parent() == nullptr ? 1 : 0;
        return count;
    }
};

// A barrel shot apart sets off a weak neighbour, whose blast goes on to the next; one out of
// reach stands.
TEST_F(HazardsTest, BarrelsBlowEachOtherUpInAChain) {
    LevelData data;
    // The gaps are 3, 3.5 and 13.5 units. Each blast deals 10 against a neighbour's 8 health, so
    // one hit is enough to pass the chain on until the last gap breaks it.
    data.explosiveBarrels = {BarrelRecord({kAside, 0, 20}, 5, 10), BarrelRecord({kAside, 0, 23}, 8, 10),
                             BarrelRecord({kAside, 0, 26.5f}, 8, 10), BarrelRecord({kAside, 0, 40}, 8, 10)};
    // Set 3 units to the side of the first barrel, the block's centre is about 4.2 from the second
    // and 7.2 from the third. Only the first two blasts reach it: 100 - 10 - 10 = 80.
    data.breakableObstacles = {BlockRecord(BreakableObstacleType::Empty, 100, 1, kAside + 3.0f)};
    data.breakableObstacles.front().position.z = 20.0f;
    Build(data);
    std::vector<ExplosiveBarrel*> barrels = All<ExplosiveBarrel>();
    ASSERT_EQ(barrels.size(), 4u);
    // Sorted by z so that the indices follow the chain, whatever order the search returns.
    std::sort(barrels.begin(), barrels.end(), [](auto* a, auto* b) { return a->transform().position().z < b->transform().position().z; });
    // Handles are taken before the first hit, since the barrel pointers are no use once the chain
    // has run.
    std::vector<Handle> handles;
    for (ExplosiveBarrel* b : barrels) handles.push_back(b->gameObject().handle());
    BreakableObstacle* block = All<BreakableObstacle>().front();
    barrels[0]->TakeDamage(5);
    SceneManager::EndFrame();
    EXPECT_TRUE(Gone(handles[0]) && Gone(handles[1]) && Gone(handles[2])) << "the chain ran on";
    EXPECT_FALSE(Gone(handles[3])) << "out of every blast's reach";
    EXPECT_EQ(block->health, 80) << "hurt once by each of the two blasts that reach it";
}

// Run into, a barrel hurts only the ordinary blocks around it, not another barrel; a heavy one
// counts as a block of the level-end course, a light one does not.
TEST_F(HazardsTest, ABarrelRunIntoBlowsUpAndAHeavyOneRegistersItsSegment) {
    // The two values lie on either side of the 50 above which a barrel registers with its segment.
    for (const int damage : {60, 10}) {
        LevelData data;
        data.explosiveBarrels = {BarrelRecord({kAside, 0, 20}, 5, 10, damage), BarrelRecord({kAside, 0, 22}, 5, 10)};
        data.breakableObstacles = {BlockRecord(BreakableObstacleType::Empty, 100, 1)};
        data.breakableObstacles.front().position.z = 21.0f;
        Build(data);
        // The counter goes on the object that holds the level's breakables, and must be there
        // before the barrel is touched.
        CountingSegment& segment = LevelGenerator::Instance()->_breakablesObstacleObject->AddComponent<CountingSegment>();
        Arm(3);
        std::vector<ExplosiveBarrel*> barrels = All<ExplosiveBarrel>();
        // The second barrel has the default damage of 1, so the damage value tells the two apart
        // without relying on search order.
        ExplosiveBarrel* touched = barrels[0]->damage == damage ? barrels[0] : barrels[1];
        ExplosiveBarrel* other = touched == barrels[0] ? barrels[1] : barrels[0];
        touched->Interract(player->transform());
        EXPECT_EQ(segment.registered, damage > 50 ? 1 : 0) << damage;
        EXPECT_EQ(All<BreakableObstacle>().front()->health, 90) << damage;
        // The touched barrel's explodeDamage of 10 would finish this one's 5 health, so an
        // unchanged 5 shows it was not hit at all.
        EXPECT_EQ(other->health, 5) << damage << ": the contact blast spares barrels";
        // The gun loses as many stickmen as the barrel's damage, stopping at zero; both 60 and 10
        // empty a gun of three.
        EXPECT_EQ(gun->stickmenCount(), damage >= 3 ? 0 : 3 - damage);
        // The next pass needs a fresh scene, as the barrel and the gun's stickmen are spent. SetUp
        // also renews the fixture's pointers, and Build fetches the new gun.
        engine.Reset();
        SetUp();
    }
}

class GiantTest : public HazardsTest {
protected:
    // Stands one giant at z = 30, the starting point from which the escape distance is measured.
    EscapingGiant& Giant(int health, int stickmen, float size = 3.0f) {
        LevelData data;
        EscapingGiantData g;
        g.position = {0.0f, 0.0f, 30.0f};
        g.health = health;
        g.rewardStickmanCount = stickmen;
        g.giantSize = size;
        data.escapingGiants = {g};
        Build(data);
        return *All<EscapingGiant>().front();
    }
    [[nodiscard]] int Released() const { return StickmenOnTheRoad(); }
};

// 100 hit points, 10 stickmen: each hit frees the stickmen its health is worth; at 70 % it runs.
TEST_F(GiantTest, ReleasesStickmenAsItLosesHealthAndRunsAtSeventyPercent) {
    EscapingGiant& giant = Giant(100, 10);
    // Counted after the build, so that only stickmen freed by the hits enter the comparison.
    const int before = Released();
    struct Step {
        int hit;
        int releasedInAll;
        bool running;
    };
    // Health goes 95, 75, 70, 0 with 1, 3, 4 and 10 stickmen freed in all. The number follows the
    // total health lost, not the hits: 25 lost frees 3 here in two hits and also in the five burn
    // ticks of the fire test. Reaching exactly 70 is enough to start the run.
    for (const Step s : {Step{5, 1, false}, Step{20, 3, false}, Step{5, 4, true}, Step{70, 10, true}}) {
        giant.TakeDamage(s.hit);
        EXPECT_EQ(Released() - before, s.releasedInAll) << "health " << giant.health;
        EXPECT_EQ(giant.isMoving, s.running) << "health " << giant.health;
    }
}

TEST_F(GiantTest, ShrinksTowardsSizeTwoAndRunsOffDownTheRoad) {
    EscapingGiant& giant = Giant(100, 0, 6.0f);
    EXPECT_FLOAT_EQ(giant.breakableObstacleModel->localScale().x, 6.0f);
    giant.TakeDamage(50);
    RunFor(0.3f);
    // Half the health leaves the scale halfway between its start and 2: 2 + (6 - 2) * 0.5 = 4.
    EXPECT_NEAR(giant.breakableObstacleModel->localScale().x, 4.0f, 1e-3f);
    // At 50 % health the giant is already below the running threshold, so by now it has covered
    // its whole escape distance.
    RunFor(4.5f);
    EXPECT_NEAR(giant.transform().position().z, 30.0f + EscapingGiant::kEscapeDistance, 1e-3f);
}

// Killed in one hit it never runs, frees every stickman, and is gone two seconds later.
TEST_F(GiantTest, AGiantDestroyedBeforeItEscapesReleasesEveryone) {
    EscapingGiant& giant = Giant(100, 6);
    // Needed for the last check, when the `giant` reference can no longer be used.
    const Handle handle = giant.gameObject().handle();
    const int before = Released();
    giant.TakeDamage(150);
    EXPECT_EQ(Released() - before, 6);
    RunFor(1.0f);
    EXPECT_EQ(giant.giantAnimator->currentClipName(), "Die");
    EXPECT_NEAR(giant.transform().position().z, 30.0f, 1e-3f) << "no escape after death";
    giant.TakeDamage(10);
    // Health is not clamped at zero: 100 - 150 = -50, and a further accepted hit would have made
    // it -60.
    EXPECT_EQ(giant.health, -50) << "a dead giant takes no more hits";
    // Brings the time since death to 2.2 s, just past the removal.
    RunFor(1.2f);
    SceneManager::EndFrame();
    EXPECT_TRUE(Gone(handle));
}

// Paint does not stick to a giant; fire turns its body red and burns it down tick by tick,
// every tick freeing the stickmen it is worth.
TEST_F(GiantTest, PaintDoesNotStickButFireReddensAndBurnsIt) {
    EscapingGiant& giant = Giant(100, 10);
    // Reads the material as drawn at each call, so changes of colour made later are seen.
    const auto body = [&giant] { return giant.giantRenderer->drawnMaterial().color; };
    const Color before = body();
    giant.ApplyColor(Colors::green);
    EXPECT_EQ(body().r, before.r);
    EXPECT_EQ(body().g, before.g);
    const int released = Released();
    giant.ApplyFire();
    EXPECT_EQ(body().r, 1.0f);
    EXPECT_EQ(body().g, 0.0f);
    // Long enough for five burn ticks and too short for a sixth.
    RunFor(1.1f);
    EXPECT_EQ(giant.health, 100 - 5 * Breakable::kBurnDamagePerTick);
    EXPECT_EQ(Released() - released, 3) << "at 75 %";
}

// A ramp stays folded and untouchable unless the ladder reaches its eighth weapon.
TEST_F(HazardsTest, ARampOpensOnlyWithTheEighthWeapon) {
    LevelData data;
    JumpRampData r;
    r.position = {kAside, 0, 30};
    r.jumpRange = 12.0f;
    r.jumpHeight = 3.0f;
    r.jumpTime = 0.8f;
    data.jumpRamps = {r};
    Build(data);
    JumpRamp& ramp = *All<JumpRamp>().front();
    Collider& volume = *ramp.GetComponent<Collider>();
    // Indices 6 and 8 sit right beside the opening one, and 8 and 14 lie beyond it, so the ramp
    // must answer to that exact index and not to a minimum.
    for (const int index : {0, 6, 8, 14}) gm->OnGunChanged.Raise(index);
    EXPECT_FALSE(ramp.isOpen());
    EXPECT_FALSE(volume.enabled());
    gm->OnGunChanged.Raise(JumpRamp::kOpensAtGunIndex);
    EXPECT_TRUE(ramp.isOpen());
    EXPECT_TRUE(volume.enabled());
    RunFor(1.3f);
    EXPECT_NEAR(glm::angle(ramp.rampModel->localRotation()), 0.0f, 1e-3f) << "swung into place";
}

// Arms and platforms hold still until the level starts, then turn; the deadly-obstacles switch
// removes a whole arm.
TEST_F(HazardsTest, RotatorsWaitForTheLevelToStart) {
    LevelData data;
    data.rotatingObstacles = {{Vec3(kAside, 0, 30), Vec3(0.0f)}};
    data.turnPlatforms = {{Vec3(-kAside, 0, 40), Vec3(0.0f)}};
    Build(data);
    Transform& arm = All<RotatingObstacle>().front()->rotator->transform();
    Transform& disc = All<TurnPlatform>().front()->rotator->transform();
    // The same half second is run before and after the start, so the start is the only difference
    // between the two sets of checks.
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(glm::angle(arm.localRotation()), 0.0f);
    EXPECT_FLOAT_EQ(glm::angle(disc.localRotation()), 0.0f);
    gm->StartLevel();
    RunFor(0.5f);
    EXPECT_GT(glm::angle(arm.localRotation()), 0.1f);
    EXPECT_GT(glm::angle(disc.localRotation()), 0.1f);
}

TEST_F(HazardsTest, TheDeadlyObstaclesSwitchRemovesTheWholeArm) {
    // The switch is set before the level is built, so the arm comes into being with it already on.
    SetRemoteConfig(R"({"obstacle_kill_instantly": true})");
    LevelData data;
    data.rotatingObstacles = {{Vec3(kAside, 0, 30), Vec3(0.0f)}};
    Build(data);
    EXPECT_TRUE(All<RotatingObstacle>().empty()) << "switched off with its obstacles";
}

TEST_F(HazardsTest, AMoverSwingsOutAndBack) {
    // The gun is null until a level has been built, and its scene is where the new object goes.
    EnsureLevel();
    GameObject& o = gun->scene().CreateGameObject("Mover");
    o.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    PeriodicMover& mover = o.AddComponent<PeriodicMover>();
    mover.axis = {0.0f, 2.0f, 0.0f};
    mover.periodSpeed = 2.0f;
    // One frame lets the component start before time is measured.
    Frame();
    RunFor(0.5f);
    // After 0.5 s at speed 2 the offset is the full axis, 2 units up; after 1 s it is back to
    // nothing. The offset is added to the starting position, so x keeps its 1.
    EXPECT_NEAR(o.transform().localPosition().y, 2.0f, 0.05f);
    RunFor(0.5f);
    EXPECT_NEAR(o.transform().localPosition().y, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 1.0f);
}

// A pulse: swell, wobble about z, shrink back, rest 1.3 s and the delay, and again.
TEST_F(HazardsTest, AShakerSwellsWobblesAndRestsInALoop) {
    EnsureLevel();
    GameObject& o = gun->scene().CreateGameObject("Button");
    const RotationShaker& shaker = o.AddComponent<RotationShaker>();
    Transform& t = o.transform();
    RunFor(RotationShaker::kScaleSeconds);
    EXPECT_NEAR(t.localScale().x, shaker.scaleAmount, 0.01f) << "swollen";
    float most = 0.0f;
    // The wobble swings through upright, so a single sample could land near zero. The largest
    // angle over 0.4 s is kept, and the angle is unsigned, so both directions count.
    for (int frame = 0; frame < 24; ++frame) {
        Frame();
        most = std::max(most, glm::degrees(glm::angle(t.localRotation())));
    }
    EXPECT_GT(most, 0.2f * shaker.rotateAmount) << "wobbled";
    EXPECT_LE(most, shaker.rotateAmount + 1e-3f);
    RunFor(RotationShaker::kScaleSeconds);
    EXPECT_NEAR(t.localScale().x, 1.0f, 0.01f) << "back to size";
    EXPECT_NEAR(glm::angle(t.localRotation()), 0.0f, 1e-3f) << "upright";
    // Stops 0.1 s short of the end of the rest. The next run covers that remainder plus one swell,
    // landing at the peak of the second pulse.
    RunFor(RotationShaker::kRestSeconds + shaker.delayBetweenSequences - 0.1f);
    EXPECT_NEAR(t.localScale().x, 1.0f, 0.01f) << "resting";
    RunFor(0.1f + RotationShaker::kScaleSeconds);
    EXPECT_NEAR(t.localScale().x, shaker.scaleAmount, 0.02f) << "the next pulse";
}

TEST_F(HazardsTest, ATimeSensitiveObjectActsWhileTheLevelRuns) {
    EnsureLevel();
    LevelWatcher& watcher = gun->scene().CreateGameObject("Watcher").AddComponent<LevelWatcher>();
    // Gives the watcher a frame to start before the events are raised, since it has to be
    // listening by then.
    Frame();
    gm->OnLevelStarted.Raise(7);
    EXPECT_EQ(watcher.started, 7);
    gm->OnLevelFinished.Raise();
    EXPECT_EQ(watcher.stopped, 1);
}

} // namespace
} // namespace sf::game::test
