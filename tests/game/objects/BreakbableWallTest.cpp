/*
 * Runs a single wall in a bare scene, without level or runner, through its life: showing its hit
 * points, punching when hit and collapsing at zero. Tests set the health directly, call Init to
 * bring the wall in line with it, and then deal damage. Frames are run in between because the
 * punch and the collapse are animations.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/objects/BreakbableWall.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

class BreakbableWallTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& o = s.CreateGameObject("Wall");
            o.AddComponent<BoxCollider>().SetIsTrigger(true);
            BreakbableWall& w = o.AddComponent<BreakbableWall>();
            GameObject& label = s.CreateGameObject("Health", &o.transform());
            // The label is wired by hand, since Init and TakeDamage write the number into it.
            w.healthText = label.AddComponent<TextLabel3D>();
        });
        SceneManager::LoadScene("Game");
        // Ends the frame so that the requested scene is loaded before the wall is looked up.
        SceneManager::EndFrame();
        wall = SceneManager::Find<BreakbableWall>();
        ASSERT_NE(wall, nullptr);
    }
    const std::string& Text() const { return wall->healthText->text(); }
    bool ColliderOn() const { return wall->gameObject().GetComponent<BoxCollider>()->enabled(); }

    BreakbableWall* wall = nullptr;
};

TEST_F(BreakbableWallTest, ShowsItsHitPointsPlainAndShortenedOnceHit) {
    wall->health = 1500;
    wall->Init();
    EXPECT_EQ(Text(), "1500");
    wall->TakeDamage(1);
    EXPECT_EQ(wall->health, 1499);
    // Only the suffix is compared: Init shows 1500 in full, but after a hit 1499 is shortened.
    EXPECT_EQ(Text().back(), 'K');
}

TEST_F(BreakbableWallTest, PunchesOnAHitAndSettlesBackToItsSize) {
    wall->health = 3;
    wall->Init();
    wall->TakeDamage(1);
    EXPECT_EQ(Text(), "2");
    Frames(3);
    EXPECT_NE(wall->transform().localScale(), Vec3(1.0f)) << "punching";
    wall->TakeDamage(1); // the running punch completes first
    Frames(30);
    // Two punches overlapped; the size must still return to one, within rounding.
    EXPECT_NEAR(glm::distance(wall->transform().localScale(), Vec3(1.0f)), 0.0f, 1e-4f);
    EXPECT_TRUE(ColliderOn());
}

TEST_F(BreakbableWallTest, CollapsesAtZeroAndStaysCollapsed) {
    wall->health = 2;
    wall->Init();
    wall->TakeDamage(1);
    Frames(2); // a punch is running when the last hit lands
    wall->TakeDamage(3);
    // The health is not held at zero: 2 less 1 less 3 is shown as -2.
    EXPECT_EQ(Text(), "-2");
    Frames(30);
    // Compared exactly, so the interrupted punch must not leave even a small scale behind.
    EXPECT_EQ(wall->transform().localScale(), Vec3(0.0f)) << "no punch brings it back";
    EXPECT_FALSE(ColliderOn());
    EXPECT_FALSE(wall->isDestroying()) << "the block stays in the scene";
}

} // namespace
} // namespace sf::game::test
