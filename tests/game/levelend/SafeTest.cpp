/*
 * Builds the breakable course at the finish, takes one safe out of it and tests how it is shot
 * open, what it pays and what happens when the runner touches it. Shots go through TakeDamage and
 * a touch through Interract. The effects are read from the savings, the analytics records, the
 * gun's stickman count and the index of the last registered road.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/levelend/BreakableLevelEnd.h"
#include "game/levelend/Safe.h"
#include "game/templates/BreakableCourseTemplate.h"
#include "tests/game/levelend/LevelEndFixture.h"

namespace sf::game::test {
namespace {

// Segments count from 0, so the first one with a safe has the index kSafeEvery - 1.
constexpr int kSafeSegment = BreakableCourseTemplate::kSafeEvery - 1;

// The safe of the course's seventh segment, with its six money pieces.
class SafeTest : public LevelEndTest {
protected:
    void SetUp() override {
        LevelEndTest::SetUp();
        finish->Init();
        // Builds the rest of the course at once, so that the safe's segment is there to be indexed
        // below.
        BreakableLevelEnd::Instance()->BuildRemainingRows();
        Transform& segment = *BreakableLevelEnd::Instance()->endRoads[kSafeSegment];
        safe = segment.gameObject().GetComponentInChildren<Safe>();
        ASSERT_NE(safe, nullptr);
        ASSERT_EQ(safe->breakeRewards.size(), 6u);
    }
    int Savings() const { return CurrencyManager::Instance()->GetCurrencyCount(); }
    int EventsNamed(const std::string& name) const {
        int n = 0;
        for (const ServiceRecord& r : analytics->records) n += r.name == name ? 1 : 0;
        return n;
    }

    Safe* safe = nullptr;
};

TEST_F(SafeTest, ShotOpenItPaysSevenPerRewardAsEachLandsTheLastAfterPointEightSeconds) {
    safe->health = 4;
    safe->TakeDamage(4);
    EXPECT_TRUE(safe->isOpened);
    struct Moment {
        float at;
        int savings;
    };
    float now = 0.0f;
    // Six rewards of 7 make 42. The first lands at about 0.5 s and the sixth at about 0.8 s, 0.06
    // s apart, and the samples lie between landings. The frames are 0.01 s long to tell them
    // apart.
    for (const Moment& m : {Moment{0.48f, 0}, Moment{0.52f, 7}, Moment{0.58f, 14}, Moment{0.78f, 35}, Moment{0.82f, 42}}) {
        while (now < m.at) {
            Frame(0.01f);
            now += 0.01f;
        }
        EXPECT_EQ(Savings(), m.savings) << "at " << m.at << " s";
    }
    // The reference turns false once the safe is destroyed. 0.82 s plus 130 frames of 0.01 s is
    // 2.12 s, just past the two seconds.
    const Ref<Safe> opened = *safe;
    Frames(130, 0.01f);
    EXPECT_FALSE(opened) << "gone 2 s after opening";
}

TEST_F(SafeTest, EveryHitTurnsTheValveAndAnOpenSafeTakesNoMore) {
    safe->health = 30;
    safe->TakeDamage(10);
    Frames(20, kDt);
    // Turning back 200 degrees from 0 reads as 360 - 200 = 160. The 20 frames before give the turn
    // a third of a second to finish.
    EXPECT_NEAR(safe->valveTransform->localEulerAngles().z, 160.0f, 0.5f) << "200 degrees back from 0";
    EXPECT_EQ(safe->health, 20);
    safe->TakeDamage(25);
    ASSERT_TRUE(safe->isOpened);
    // The hit of 25 was more than the 20 left, so the later health is compared with this value and
    // not with 0.
    const int left = safe->health;
    safe->TakeDamage(10);
    EXPECT_EQ(safe->health, left);
}

TEST_F(SafeTest, TheDamageUpgradeMultipliesHitsOnALevelEndSafe) {
    // Written before Init is called again, so that the safe picks up the level. Level 3 makes a
    // hit of 10 count as 13, which leaves 100 - 13 = 87.
    Prefs::SetInt("EndDamageIncrementalLevel", 3);
    safe->Init();
    safe->health = 100;
    safe->TakeDamage(10);
    EXPECT_EQ(safe->health, 87) << "1.3 x 10";
}

// The border lies between 50 and 51: a safe of 50 logs the collision and leaves the road index at
// 0, while one of 51 logs nothing and registers its own segment.
struct ContactCase {
    int damage;
    int events;
    int registered;
};

class SafeContactTest : public SafeTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(SafeContactTest, RunIntoOnlyAHeavySafeRegistersItsSegmentAndEitherIsGone) {
    const ContactCase& c = GetParam();
    // More than either damage, so the touch never empties the gun: 10 or 9 stickmen stay.
    Fill(60);
    safe->damage = c.damage;
    const Ref<Safe> touched = *safe;
    safe->Interract(runner->player->transform());
    EXPECT_EQ(EventsNamed("collided_with_levelEndSafe"), c.events);
    EXPECT_EQ(BreakableLevelEnd::Instance()->lastRoadIndex, c.registered);
    EXPECT_EQ(gun->stickmenCount(), 60 - c.damage);
    Frame(kDt);
    EXPECT_FALSE(touched) << "a safe run into is gone";
}

INSTANTIATE_TEST_SUITE_P(Damage, SafeContactTest,
                         ::testing::Values(ContactCase{50, 1, 0}, ContactCase{51, 0, kSafeSegment}),
                         [](const auto& param) { return "Damage" + std::to_string(param.param.damage); });

} // namespace
} // namespace sf::game::test
