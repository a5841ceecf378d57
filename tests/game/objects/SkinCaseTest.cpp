/*
 * Exercises the case that holds a weapon skin: how it wobbles under fire, opens when its health
 * runs out, and punishes a runner who hits it. A test builds a level with a single case through
 * Case, then calls TakeDamage or Interract directly instead of playing out a run. Frames are
 * stepped afterwards so that the animations can be measured, and handles taken beforehand tell
 * whether an object has been destroyed.
 */
#include "game/objects/SkinCase.h"

#include "engine/physics/Collider.h"
#include "tests/game/objects/LevelObjectsFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace sf::game::test {
namespace {

class SkinCaseTest : public LevelObjectsTest {
protected:
    SkinCase& Case(int health, int damage = 2) {
        LevelData data;
        SkinCaseData record;
        record.position = {kAside, 0.0f, 10.0f};
        record.health = health;
        record.damage = damage;
        record.skinIndex = 0; // the weapon in hand
        data.skinCases = {record};
        Build(data);
        SkinCase* found = scene().Find<SkinCase>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The model's roll (degrees about z) furthest from rest over `seconds`.
    static float PeakRoll(const Transform& model, float seconds) {
        float peak = 0.0f;
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            Frame();
            float roll = model.localEulerAngles().z;
            // Folds an angle from the upper half of the circle to a negative one, so 350 degrees
            // counts as a roll of -10. Without this a small tilt to one side would look like
            // almost a full turn.
            if (roll > 180.0f) roll -= 360.0f;
            // Compares sizes but stores the signed value, so the caller can tell right from left.
            if (std::abs(roll) > std::abs(peak)) peak = roll;
        }
        return peak;
    }
};

TEST_F(SkinCaseTest, TheManagerInitialisesItAndItRemembersWhereItsModelRests) {
    SkinCase& c = Case(30);
    EXPECT_EQ(c.skinIndex, 0);
    EXPECT_EQ(c.healthText->text(), "30");
    EXPECT_EQ(c.initialModelPosition, c.breakableObstacleModel->localPosition());
}

TEST_F(SkinCaseTest, HitsWobbleItAlternatelyRightAndLeftAndItSettlesInPlace) {
    SkinCase& c = Case(30);
    const Transform& model = *c.breakableObstacleModel;
    const Vec3 rest = model.localPosition();
    const float expected[] = {SkinCase::kWobbleDegrees, -SkinCase::kWobbleDegrees, SkinCase::kWobbleDegrees};
    // PeakRoll plays 0.4 s after each hit, which gives one wobble time to end before the next
    // begins. Three hits of 1 take the health from 30 to 27.
    for (float roll : expected) {
        c.TakeDamage(1);
        EXPECT_NEAR(PeakRoll(model, 0.4f), roll, 0.5f);
    }
    EXPECT_NEAR(model.localEulerAngles().z, 0.0f, 1e-2f);
    EXPECT_NEAR(glm::distance(model.localPosition(), rest), 0.0f, 1e-3f) << "each hop lands back in place";
    EXPECT_EQ(c.health, 27);
    EXPECT_EQ(c.healthText->text(), "27");
}

TEST_F(SkinCaseTest, AHitBelowZeroOpensItOnceAndTheSkinFliesToTheRunner) {
    SkinCase& c = Case(3);
    Transform& lid = *c.caseCap;
    // Taken before the hit, while the skin still exists; the flight ends with its destruction.
    const Handle skin = c.skinMisille->gameObject().handle();
    Arm(2);
    const Gun* plain = GunManager::CurrentGun();
    c.TakeDamage(10);
    // 3 - 10 = -7: the health is not clamped at zero.
    EXPECT_EQ(c.health, -7);
    EXPECT_FALSE(c.GetComponent<Collider>()->enabled());
    EXPECT_FALSE(c.healthText->gameObject().activeInHierarchy());
    EXPECT_EQ(c.skinMisille->parent(), &player->transform());
    RunFor(0.3f);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_GT(std::abs(glm::dot(lid.localRotation(), EulerToQuat({130.0f, 0.0f, 0.0f}))), 0.9999f)
        << "the lid swings open";
    // Remembered so that the second hit can be shown to change neither this nor the health.
    const float multiplier = c.rotationMultiplier;

    c.TakeDamage(10);
    EXPECT_EQ(c.health, -7) << "later hits are ignored";
    EXPECT_EQ(c.rotationMultiplier, multiplier);
    RunFor(0.3f);
    EXPECT_EQ(Object::Resolve(skin), nullptr) << "the skin reached the runner";
    ASSERT_NE(GunManager::CurrentGun(), nullptr);
    EXPECT_NE(GunManager::CurrentGun(), plain) << "the weapon in hand became its skinned twin";
    EXPECT_EQ(GunManager::CurrentGun()->stickmenCount(), 2) << "and kept its stickmen";
    RunFor(0.6f);
    EXPECT_NEAR(glm::length(c.transform().localScale()), 0.0f, 1e-4f);
    Frame();
    EXPECT_NE(Object::Resolve(c.gameObject().handle()), nullptr) << "the opened case stays, shrunk away";
}

struct CaseContact {
    const char* name;
    int damage;
    bool reported;
};

class SkinCaseContactTest : public SkinCaseTest, public ::testing::WithParamInterface<CaseContact> {};

TEST_P(SkinCaseContactTest, RunIntoItIsAlwaysGoneAndCostsItsDamage) {
    // A health of 500 with no shots fired shows that contact destroys the case without wearing its
    // health down.
    SkinCase& c = Case(500, GetParam().damage);
    const Handle handle = c.gameObject().handle();
    Arm(4);
    c.Interract(player->transform());
    // The handle is resolved after the frame has ended, once pending destruction has been carried
    // out.
    SceneManager::EndFrame();
    EXPECT_EQ(Object::Resolve(handle), nullptr) << "whatever the stickman count";
    // Four stickmen less 2 leaves 2. Damage of 50 or 51 would go below zero, so the count stops at
    // 0.
    EXPECT_EQ(gun->stickmenCount(), std::max(0, 4 - GetParam().damage));
    EXPECT_TRUE(runner->isBouncingBack);
    EXPECT_EQ(Event("collided_with_breakable_obstacle") != nullptr, GetParam().reported);
}

// 50 and 51 sit on either side of the reporting limit: contact with the heavier case has the same
// effects but raises no event.
INSTANTIATE_TEST_SUITE_P(Damage, SkinCaseContactTest,
                         ::testing::Values(CaseContact{"OnTheRoad", 2, true},
                                           CaseContact{"UpToFifty", 50, true},
                                           CaseContact{"LevelEndWeight", 51, false}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace sf::game::test
