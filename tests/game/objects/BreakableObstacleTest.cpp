/*
 * Exercises a breakable block from both of its origins: generated from a level record and
 * initialised by the manager, or built by hand from a template. A block is worn down through
 * TakeDamage or run into through Interract, and the tests follow the effects on its number, its
 * model, its rewards, the runner's stickmen and the two currency counters. Destruction takes
 * effect at the end of a frame, so tests keep handles or refs and let time pass before asking
 * whether something is gone.
 */
#include "game/objects/BreakableObstacle.h"
#include "game/objects/BreakableObstacleManager.h"

#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/TextLabel3D.h"
#include "game/objects/Collectable.h"
#include "game/objects/CollectableStickman.h"
#include "game/templates/BreakableTemplates.h"
#include "tests/game/objects/LevelObjectsFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

// Returns -1 when the event lacks the key, which no expected value here equals. A parameter of
// another type makes std::get throw, so a wrong type fails the test too.
std::int64_t IntParam(const ServiceRecord& r, std::string_view key) {
    const Params::Value* v = r.params.Find(key);
    return v ? std::get<std::int64_t>(*v) : -1;
}

class BreakableObstacleTest : public LevelObjectsTest {
protected:
    // One generated block of `record`, initialised by the manager.
    BreakableObstacle& Generated(const BreakableObstacleData& record) {
        LevelData data;
        data.breakableObstacles = {record};
        // The record has to be complete before this point; changing it afterwards does not reach
        // the block.
        Build(data);
        // The manager holds the level file's blocks only, not those of the finish's course.
        const std::vector<Ref<Breakable>>& all = BreakableObstacleManager::Instance()->obstacles;
        // A second block in the list would make front() ambiguous, so the count is checked first.
        EXPECT_EQ(all.size(), 1u);
        return *dynamic_cast<BreakableObstacle*>(all.front().Get());
    }
    // A block built outside the level file (as the level-end course or a hand-made level has
    // them), with the values its template gives before it wakes; no manager initialises it.
    BreakableObstacle& HandBuilt(bool levelEnd, int health, int damage = 3, int rewards = 0,
                                 bool vault = false) {
        // A hand-built block needs a level around it, yet the test may not have built one.
        EnsureLevel();
        const Template t("Hand Block", [=](GameObject& o) {
            BreakableObstacle& b = o.AddComponent<BreakableObstacle>();
            b.isLevelEndObstacle = levelEnd;
            b.isVault = vault;
            b.health = health;
            b.damage = damage;
            b.breakableObstacleModel = o.scene().CreateGameObject("Model", &o.transform()).transform();
            // Rewards become children of the block, so a test can tell from their parent whether
            // they have been released.
            for (int i = 0; i < rewards; ++i)
                b.breakeRewards.push_back(
                    o.scene().Instantiate(BreakableTemplates::Money(), &o.transform()).transform());
        });
        return *scene()
                    .Instantiate(t, {kAside, 0.0f, 10.0f}, kIdentityRotation)
                    .GetComponent<BreakableObstacle>();
    }
    static std::string Shown(const Breakable& b) { return b.healthText->text(); }
};

// With the damage fixed at 3, pushedThrough is true exactly when stickmen is above 3; equality is
// not enough.
struct ContactCase {
    const char* name;
    int stickmen;
    bool levelEnd;
    bool pushedThrough;
};

class BreakableContactTest : public BreakableObstacleTest,
                             public ::testing::WithParamInterface<ContactCase> {};

TEST_P(BreakableContactTest, MoreStickmenThanTheDamagePushThroughAndTheRunnerAlwaysPays) {
    const ContactCase& c = GetParam();
    BreakableObstacleData record = BlockRecord(BreakableObstacleType::Money3, 50, 3);
    record.isLevelEndObstacle = c.levelEnd;
    BreakableObstacle& block = Generated(record);
    // Handles are collected up front because the list goes away together with a block that is
    // pushed through.
    std::vector<Handle> rewards;
    for (const Ref<Transform>& r : block.breakeRewards)
        rewards.push_back(r->gameObject().handle());
    ASSERT_EQ(rewards.size(), 3u);
    const Handle handle = block.gameObject().handle();
    // Read again only if the block survives; after a push through the collider is gone with its
    // object.
    Collider* volume = block.GetComponent<Collider>();
    Arm(c.stickmen);
    // The stickmen must be in place before the contact, since their number decides its outcome.
    const float startZ = runner->transform().position().z;

    block.Interract(player->transform());
    // The loss stops at zero: 4 stickmen leave 1, 3 leave 0, and 2 also leave 0 rather than -1.
    EXPECT_EQ(gun->stickmenCount(), std::max(0, c.stickmen - 3)) << "the runner loses the damage either way";
    EXPECT_TRUE(runner->isBouncingBack);
    // Long enough for the throw back to finish, so the end position can be compared, and for a
    // destroyed block to be gone.
    RunFor(0.3f);
    EXPECT_NEAR(runner->transform().position().z, startZ - 1.0f, 1e-3f) << "thrown back one unit";

    EXPECT_EQ(Object::Resolve(handle) == nullptr, c.pushedThrough);
    for (Handle r : rewards)
        EXPECT_EQ(Object::Resolve(r) == nullptr, c.pushedThrough) << "rewards go without payout";
    if (!c.pushedThrough) {
        // A block of the level-end course keeps its collider on and can be touched again; the
        // ordinary one switches it off after the first contact.
        EXPECT_EQ(volume->enabled(), c.levelEnd) << "an ordinary block acts once";
    }
    // Breaking a block by running through it pays nothing, unlike shooting it apart.
    EXPECT_EQ(currency->GetTemporaryCurrencyCount(), 0);

    const ServiceRecord* event = Event("collided_with_breakable_obstacle");
    ASSERT_EQ(event != nullptr, !c.levelEnd) << "the level-end course reports no collision";
    if (event) {
        EXPECT_EQ(IntParam(*event, "breakable_obstacle_damage"), 3);
        EXPECT_NE(event->params.Find("obstacle_name"), nullptr);
    }
}

// 3 and 4 stickmen sit on either side of the limit for an ordinary block; 2 and 4 do the same for
// the level-end course.
INSTANTIATE_TEST_SUITE_P(Stickmen, BreakableContactTest,
                         ::testing::Values(ContactCase{"AsManyAsTheDamageBounceOff", 3, false, false},
                                           ContactCase{"OneMorePushesThrough", 4, false, true},
                                           ContactCase{"FewerStandInTheLevelEndCourse", 2, true, false},
                                           ContactCase{"LevelEndPushedThroughQuietly", 4, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// A negative hit means that no damage is dealt and the text set by initialisation is read. Zero
// would not do, because a hit of zero also rewrites the text.
struct TextCase {
    const char* name;
    int health;
    int hit;
    const char* shown;
};

class BreakableTextTest : public BreakableObstacleTest, public ::testing::WithParamInterface<TextCase> {};

// Initialisation and hits format differently: an untouched 1000 reads 1K, while 1001 less 1 is
// also 1000 but reads 1.0K. Below a thousand both are plain, as with 1000 less 1.
TEST_P(BreakableTextTest, HitPointsReadShortenedWithOneDecimalAfterAHit) {
    BreakableObstacle& block = Generated(BlockRecord(BreakableObstacleType::Empty, GetParam().health));
    if (GetParam().hit >= 0) block.TakeDamage(GetParam().hit);
    EXPECT_EQ(Shown(block), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Formats, BreakableTextTest,
                         ::testing::Values(TextCase{"InitShortestForm", 1500, -1, "1.5K"},
                                           TextCase{"InitRoundThousand", 1000, -1, "1K"},
                                           TextCase{"ThousandAfterAHit", 1001, 1, "1.0K"},
                                           TextCase{"BelowAThousandPlain", 1000, 1, "999"},
                                           TextCase{"DecimalIsCutNotRounded", 1300, 51, "1.2K"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BreakableObstacleTest, ZeroDamageStillRefreshesTheNumberAndPulses) {
    BreakableObstacle& block = Generated(BlockRecord(BreakableObstacleType::Empty, 40));
    // A false text is planted so that the later 40 proves a rewrite; the health does not change,
    // so the number alone could not show it.
    block.healthText->SetText("stale");
    Transform& model = *block.breakableObstacleModel;
    const Vec3 rest = model.localScale();
    block.TakeDamage(0);
    EXPECT_EQ(Shown(block), "40");
    // Three frames land in the middle of the pulse, where the scale must differ from rest; 0.4 s
    // later it must be over.
    Frames(3);
    EXPECT_GT(glm::distance(model.localScale(), rest), 1e-3f) << "the pulse plays";
    RunFor(0.4f);
    EXPECT_NEAR(glm::distance(model.localScale(), rest), 0.0f, 1e-4f) << "and settles back";
    EXPECT_EQ(block.health, 40);
}

// Hits come every two frames, sooner than a pulse ends. If a new pulse took the half-grown scale
// as its rest size, twelve of them would add up and the model would not return to its first scale.
TEST_F(BreakableObstacleTest, APulseInterruptedByTheNextHitNeverGrowsTheModel) {
    BreakableObstacle& block = Generated(BlockRecord(BreakableObstacleType::Empty, 400));
    Transform& model = *block.breakableObstacleModel;
    const Vec3 rest = model.localScale();
    for (int i = 0; i < 12; ++i) {
        block.TakeDamage(1);
        Frames(2);
    }
    RunFor(0.4f);
    EXPECT_NEAR(glm::distance(model.localScale(), rest), 0.0f, 1e-4f);
}

// The same level-end block gets a different damage factor depending on who sets it up, so the
// origin is the parameter.
struct FactorCase {
    const char* name;
    bool fromLevelFile; // below the manager, initialised by it
    int expectedDamage;
};

class LevelEndFactorTest : public BreakableObstacleTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(LevelEndFactorTest, TheUpgradeFactorIsTruncatedOntoEveryHit) {
    // Configuration and upgrade level are stored before the block is built, so they are in place
    // whenever it reads them.
    SetRemoteConfig(R"({"damage_multiplier_per_level": 0.2})");
    Prefs::SetInt("EndDamageIncrementalLevel", 3);
    BreakableObstacleData record = BlockRecord(BreakableObstacleType::Empty, 100);
    record.isLevelEndObstacle = true;
    BreakableObstacle& block = GetParam().fromLevelFile ? Generated(record) : HandBuilt(true, 100);
    // A hit of 10 costs the hand-built block 16, which fits 10 × (1 + 3 × 0.2). The generated one
    // loses 13, so there the remote bonus of 0.2 is not what counts.
    block.TakeDamage(10);
    EXPECT_EQ(100 - block.health, GetParam().expectedDamage);
}

INSTANTIATE_TEST_SUITE_P(Courses, LevelEndFactorTest,
                         ::testing::Values(FactorCase{"CourseBlockKeepsTheRemoteBonus", false, 16},
                                           FactorCase{"LevelFileBlockTakesTheUpgradeFactor", true, 13}),
                         [](const auto& param) { return std::string(param.param.name); });

// Four rewards at five each make 20. The jumps end between 0.3 s and 0.4 s, which is why the
// counter is read on both sides of that span.
TEST_F(BreakableObstacleTest, AVaultPaysFiveARewardIntoTheSavingsAsEachHomesIn) {
    BreakableObstacle& block = HandBuilt(true, 10, 3, 4, true);
    // Copied before the hit, because the block and its own list are about to be destroyed; the
    // refs turn false once the rewards are gone.
    std::vector<Ref<Transform>> rewards = block.breakeRewards;
    block.TakeDamage(10);
    for (const Ref<Transform>& r : rewards)
        EXPECT_EQ(r->parent(), &player->transform()) << "each flies to the runner";
    RunFor(0.3f);
    EXPECT_EQ(currency->GetCurrencyCount(), 0) << "nothing before the jumps end";
    RunFor(0.1f);
    EXPECT_EQ(currency->GetCurrencyCount(), 20);
    EXPECT_EQ(currency->GetTemporaryCurrencyCount(), 0) << "straight into the savings";
    // One more frame lets the destruction of the paid rewards take effect before the refs are
    // tested.
    Frame();
    for (const Ref<Transform>& r : rewards)
        EXPECT_FALSE(r);
}

// The broken block still exists until the frame ends, so a second hit can reach it. Two rewards at
// one each give 2; paying twice would give 4.
TEST_F(BreakableObstacleTest, AHitOnABlockAlreadyBrokenThisFramePaysNothingMore) {
    BreakableObstacle& block = HandBuilt(true, 10, 3, 2, false);
    block.TakeDamage(10);
    block.TakeDamage(10);
    RunFor(0.5f);
    EXPECT_EQ(currency->GetCurrencyCount(), 2);
}

// expectedDamage is the value the block holds once it is set up, and it also decides whether four
// stickmen get through.
struct SwitchCase {
    const char* name;
    const char* config;
    bool fromLevelFile;
    int expectedDamage;
};

class BreakableSwitchTest : public BreakableObstacleTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(BreakableSwitchTest, KillInstantlyHoldsOnlyWhereNoLevelFileOverwritesIt) {
    // Must come before the block is built: the switch acts on the damage while the block is being
    // set up. For a generated block the record's damage of 3 still wins.
    SetRemoteConfig(GetParam().config);
    BreakableObstacle& block = GetParam().fromLevelFile
                                   ? Generated(BlockRecord(BreakableObstacleType::Empty, 10, 3))
                                   : HandBuilt(false, 10, 3);
    EXPECT_EQ(block.damage, GetParam().expectedDamage);
    Arm(4);
    const Handle handle = block.gameObject().handle();
    block.Interract(player->transform());
    SceneManager::EndFrame();
    // Four stickmen are armed, so a damage of 3 lets them through and 1000 does not.
    EXPECT_EQ(Object::Resolve(handle) == nullptr, GetParam().expectedDamage < 4);
}

INSTANTIATE_TEST_SUITE_P(
    Switch, BreakableSwitchTest,
    ::testing::Values(SwitchCase{"OffHandBuilt", "{}", false, 3},
                      SwitchCase{"OnHandBuiltCanNeverBePushedThrough",
                                 R"({"breakable_obstacles_kill_instantly": true})", false, 1000},
                      SwitchCase{"OnGeneratedKeepsTheFileDamage",
                                 R"({"breakable_obstacles_kill_instantly": true})", true, 3}),
    [](const auto& param) { return std::string(param.param.name); });

// Decides which checks apply after the break: notes end in the counter, coins and stickmen on the
// road.
enum class RewardKind { Coin, Note, Stickman };

struct VariantCase {
    BreakableObstacleType type;
    int count;
    RewardKind kind;
};

class BreakableVariantTest : public BreakableObstacleTest,
                             public ::testing::WithParamInterface<VariantCase> {};

// Each prepared block holds its pickups: held inside they cannot be touched; shot apart they
// land on the road ahead, ready to be picked up (flying money goes straight to the counter).
TEST_P(BreakableVariantTest, HoldsItsRewardsAndReleasesThemWhenShotApart) {
    const VariantCase& v = GetParam();
    // Five hit points, so the single hit of 5 below takes the health to exactly zero.
    BreakableObstacle& block = Generated(BlockRecord(v.type, 5));
    EXPECT_EQ(block._obstacleType, v.type);
    ASSERT_EQ(static_cast<int>(block.breakeRewards.size()), v.count);
    std::vector<Transform*> rewards;
    std::vector<float> startZ;
    for (const Ref<Transform>& r : block.breakeRewards) {
        Transform& t = *r;
        rewards.push_back(&t);
        startZ.push_back(t.position().z);
        // A reward carries one of the two pickup components and not the other, so the kinds cannot
        // be mixed up.
        EXPECT_EQ(t.GetComponent<CollectableStickman>() != nullptr, v.kind == RewardKind::Stickman);
        EXPECT_EQ(t.GetComponent<Collectable>() != nullptr, v.kind != RewardKind::Stickman);
        EXPECT_FALSE(t.GetComponent<Collider>()->enabled()) << "held inside the block";
    }
    const Handle handle = block.gameObject().handle();
    block.TakeDamage(5);
    RunFor(0.6f);
    EXPECT_EQ(Object::Resolve(handle), nullptr);
    // Notes need a further 0.6 s to reach the counter. The return also keeps the landing checks
    // from touching transforms that were collected.
    if (v.kind == RewardKind::Note) {
        RunFor(0.6f);
        EXPECT_EQ(currency->GetTemporaryCurrencyCount(), v.count) << "every note reached the counter";
        return;
    }
    for (size_t i = 0; i < rewards.size(); ++i) {
        Transform& t = *rewards[i];
        // Released rewards have no parent; had they stayed children, they would have gone with the
        // block.
        EXPECT_EQ(t.parent(), nullptr);
        EXPECT_NEAR(t.position().y, 0.0f, 1e-3f);
        // Landing is spread over 10 to 12 units ahead of where the reward was held, with a small
        // tolerance for rounding.
        EXPECT_GE(t.position().z, startZ[i] + 10.0f - 1e-3f);
        EXPECT_LE(t.position().z, startZ[i] + 12.0f + 1e-3f);
        EXPECT_TRUE(t.GetComponent<Collider>()->enabled()) << "touchable once on the road";
    }
    EXPECT_EQ(currency->GetTemporaryCurrencyCount(), 0) << "road money waits to be touched";
}

INSTANTIATE_TEST_SUITE_P(
    Types, BreakableVariantTest,
    ::testing::Values(VariantCase{BreakableObstacleType::Empty, 0, RewardKind::Coin},
                      VariantCase{BreakableObstacleType::Money1, 1, RewardKind::Coin},
                      VariantCase{BreakableObstacleType::Money2, 2, RewardKind::Coin},
                      VariantCase{BreakableObstacleType::Money3, 3, RewardKind::Coin},
                      VariantCase{BreakableObstacleType::Money5, 5, RewardKind::Coin},
                      VariantCase{BreakableObstacleType::FlyingMoney, 5, RewardKind::Note},
                      VariantCase{BreakableObstacleType::Stickman1, 1, RewardKind::Stickman},
                      VariantCase{BreakableObstacleType::Stickman2, 2, RewardKind::Stickman},
                      VariantCase{BreakableObstacleType::Stickman3, 3, RewardKind::Stickman},
                      VariantCase{BreakableObstacleType::Stickman5, 5, RewardKind::Stickman},
                      VariantCase{BreakableObstacleType::Stickman7, 7, RewardKind::Stickman}),
    [](const auto& param) { return "Type" + std::to_string(static_cast<int>(param.param.type)); });

} // namespace
} // namespace sf::game::test
