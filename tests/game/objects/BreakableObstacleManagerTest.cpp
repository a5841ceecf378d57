/*
 * Builds one small level with two blocks, a case, a barrel and a giant, and checks how the manager
 * collects, numbers and lets go of such breakables. The tests address them by their index in the
 * manager's list, so the order in which the generator lays out the group is part of what is
 * checked. Each test starts from a freshly built level and may therefore damage or hide its
 * objects.
 */
#include "game/objects/BreakableObstacleManager.h"

#include "game/objects/BreakableObstacle.h"
#include "game/objects/EscapingGiant.h"
#include "game/objects/ExplosiveBarrel.h"
#include "game/objects/SkinCase.h"
#include "tests/game/objects/LevelObjectsFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace sf::game::test {
namespace {

class BreakableObstacleManagerTest : public LevelObjectsTest {
protected:
    // Two blocks, then a case, a barrel and a giant, which the generator puts in the same group.
    void SetUp() override {
        LevelObjectsTest::SetUp();
        LevelData data;
        data.breakableObstacles = {BlockRecord(BreakableObstacleType::Money1, 1500),
                                   BlockRecord(BreakableObstacleType::Empty, 20)};
        SkinCaseData skinCase;
        skinCase.position = {kAside, 0.0f, 20.0f};
        skinCase.health = 30;
        data.skinCases = {skinCase};
        ExplosiveBarrelData barrel;
        barrel.position = {kAside, 0.0f, 25.0f};
        barrel.health = 4;
        data.explosiveBarrels = {barrel};
        EscapingGiantData giant;
        giant.position = {kAside, 0.0f, 30.0f};
        giant.health = 6;
        data.escapingGiants = {giant};
        Build(data);
        // Looked up after Build, since the manager belongs to the level built there. A fatal
        // failure in SetUp keeps the test body from running, so the tests use the pointer
        // unchecked.
        manager = BreakableObstacleManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    // Returns a copy of the list as it is now; take a new one after Init or a break instead of
    // reusing an old one.
    [[nodiscard]] std::vector<Breakable*> Listed() const {
        std::vector<Breakable*> out;
        for (const Ref<Breakable>& b : manager->obstacles)
            out.push_back(b.Get());
        return out;
    }

    BreakableObstacleManager* manager = nullptr;
};

TEST_F(BreakableObstacleManagerTest, InitialisesEveryBreakableOfItsGroupInHierarchyOrder) {
    const std::vector<Breakable*> listed = Listed();
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_NE(dynamic_cast<BreakableObstacle*>(listed[0]), nullptr);
    EXPECT_NE(dynamic_cast<BreakableObstacle*>(listed[1]), nullptr);
    EXPECT_NE(dynamic_cast<SkinCase*>(listed[2]), nullptr);
    EXPECT_NE(dynamic_cast<ExplosiveBarrel*>(listed[3]), nullptr);
    EXPECT_NE(dynamic_cast<EscapingGiant*>(listed[4]), nullptr);
    // No hit has been dealt yet, so the text can only come from initialisation: 1500 reads as
    // 1.5K, while 30 stays plain.
    EXPECT_EQ(listed[0]->healthText->text(), "1.5K") << "initialised: its number shows";
    EXPECT_EQ(listed[2]->healthText->text(), "30");
}

TEST_F(BreakableObstacleManagerTest, AnInactiveBreakableIsLeftOut) {
    Breakable* hidden = Listed()[1];
    hidden->gameObject().SetActive(false);
    // A second Init has to start the list over: if it appended, the four active breakables would
    // come on top of the first five.
    manager->Init();
    const std::vector<Breakable*> listed = Listed();
    EXPECT_EQ(listed.size(), 4u);
    EXPECT_EQ(std::find(listed.begin(), listed.end(), hidden), listed.end());
}

// The barrel breaks at its last hit point; the giant falls there and goes two seconds later.
TEST_F(BreakableObstacleManagerTest, BarrelsAndGiantsWearDownAndBreak) {
    struct Case {
        size_t index;
        int framesAfterBreak;
    };
    // Both cases run in the same level. The giant is still looked up at index 4 after the barrel
    // has gone, so the list must keep the barrel's slot. 130 frames are a little over two seconds
    // at 60 frames a second.
    for (const Case c : {Case{3, 0}, Case{4, 130}}) {
        Breakable* b = Listed()[c.index];
        // The handle outlives the object, whereas b must not be used once the object has been
        // destroyed.
        const Handle handle = b->gameObject().handle();
        const int health = b->health;
        // Leaves exactly one hit point: the barrel goes from 4 to 1, the giant from 6 to 1.
        b->TakeDamage(health - 1);
        EXPECT_EQ(b->healthText->text(), "1");
        b->TakeDamage(1);
        Frames(c.framesAfterBreak);
        // With zero frames for the barrel, this call alone has to carry out its destruction.
        SceneManager::EndFrame();
        EXPECT_EQ(Object::Resolve(handle), nullptr);
    }
}

} // namespace
} // namespace sf::game::test
