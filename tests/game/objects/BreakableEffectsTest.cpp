/*
 * Tests the fire and electricity effects on a breakable block, and the painting of a single block.
 * A table holds each effect as a function with its damage per tick and whether it reddens the
 * model, so the same three tests run for both. They apply the effect to a freshly built block and
 * follow the particle systems among its children, the number of routines running in the scene and
 * the falls in its health.
 */
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/objects/BreakableObstacle.h"
#include "tests/game/objects/LevelObjectsFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

struct EffectCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table below must not capture anything.
    void (*apply)(Breakable&);
    int damagePerTick;
    bool turnsRed;
};

class BreakableEffectTest : public LevelObjectsTest, public ::testing::WithParamInterface<EffectCase> {
protected:
    // Builds a level with this one block, so that Find can only return it. The reference is good
    // only as long as the block is not broken.
    BreakableObstacle& Block(int health) {
        LevelData data;
        data.breakableObstacles = {BlockRecord(BreakableObstacleType::Empty, health)};
        Build(data);
        return *scene().Find<BreakableObstacle>();
    }
    static int Effects(const Breakable& b) {
        int count = 0;
        // Looks at direct children only, so an effect attached deeper in the hierarchy would not
        // be counted.
        for (size_t i = 0; i < b.transform().childCount(); ++i)
            if (b.transform().GetChild(i).GetComponent<ParticleSystem>()) ++count;
        return count;
    }
};

TEST_P(BreakableEffectTest, ASecondApplicationAddsNoEffectAndNoSecondRoutine) {
    BreakableObstacle& block = Block(1000);
    // Taken beforehand because the scene may already run routines of its own; two applications may
    // add just one to it.
    const size_t routinesBefore = scene().routines().runningCount();
    GetParam().apply(block);
    GetParam().apply(block);
    EXPECT_EQ(Effects(block), 1) << "the effect rides on the object";
    EXPECT_EQ(scene().routines().runningCount(), routinesBefore + 1);
    const MeshRenderer& model = *block.breakableObstacleModel->GetComponent<MeshRenderer>();
    // The comparison itself is the value under test, so electricity has to leave the model in a
    // colour other than red.
    EXPECT_EQ(model.drawnMaterial().color == Colors::red, GetParam().turnsRed);
}

// Fire: 5 every 0.2 s, 25 hit points a second; sparks: 2 every 0.2 s. A tick lands in the
// first frame past its 0.2 s.
TEST_P(BreakableEffectTest, DamagesByItsTickEveryFifthOfASecond) {
    BreakableObstacle& block = Block(1000);
    GetParam().apply(block);
    std::vector<float> drops;
    int health = block.health;
    // Time for about ten ticks. At 5 a tick they take about 50 of the 1000 health, so the block
    // outlives the loop and the reference stays valid.
    while (Time::time() < 2.05f) {
        Frame();
        if (block.health == health) continue;
        EXPECT_EQ(health - block.health, GetParam().damagePerTick);
        health = block.health;
        drops.push_back(Time::time());
    }
    ASSERT_GE(drops.size(), 2u);
    for (size_t i = 1; i < drops.size(); ++i) {
        // With frames of 1/60 s the gap between two falls lies between 0.2 and about 0.217 s; the
        // 1e-4 allows for float rounding.
        EXPECT_GE(drops[i] - drops[i - 1], Breakable::kDamageTickSeconds - 1e-4f);
        EXPECT_LE(drops[i] - drops[i - 1], Breakable::kDamageTickSeconds + 1.0f / 60.0f + 1e-4f);
    }
}

TEST_P(BreakableEffectTest, TheRoutineEndsWithTheObjectItBroke) {
    // Health for exactly two ticks, 10 for fire and 4 for sparks, so the block breaks soon after
    // 0.4 s, inside the 0.5 s run below.
    BreakableObstacle& block = Block(GetParam().damagePerTick * 2);
    // The block is destroyed during the run, so it is looked up by its handle afterwards and the
    // reference is not touched again.
    const Handle handle = block.gameObject().handle();
    const size_t routinesBefore = scene().routines().runningCount();
    GetParam().apply(block);
    RunFor(0.5f);
    EXPECT_EQ(Object::Resolve(handle), nullptr);
    // Back to the count from before the effect: a routine left over here would still be working on
    // a block that is gone.
    EXPECT_EQ(scene().routines().runningCount(), routinesBefore);
}

INSTANTIATE_TEST_SUITE_P(Effects, BreakableEffectTest,
                         ::testing::Values(EffectCase{"Fire", [](Breakable& b) { b.ApplyFire(); },
                                                      Breakable::kBurnDamagePerTick, true},
                                           EffectCase{"Electricity",
                                                      [](Breakable& b) { b.ApplyElectricity(); },
                                                      Breakable::kElectricDamagePerTick, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LevelObjectsTest, ApplyColorPaintsOnlyThisBlocksModel) {
    LevelData data;
    // Two blocks from equal records, so paint that went into a material they share would show on
    // the second one as well.
    data.breakableObstacles = {BlockRecord(BreakableObstacleType::Empty, 10),
                               BlockRecord(BreakableObstacleType::Empty, 10)};
    Build(data);
    std::vector<BreakableObstacle*> blocks = scene().FindAll<BreakableObstacle>();
    ASSERT_EQ(blocks.size(), 2u);
    const Color paint = Color::FromBytes(20, 200, 90);
    blocks[0]->ApplyColor(paint);
    EXPECT_EQ(blocks[0]->breakableObstacleModel->GetComponent<MeshRenderer>()->drawnMaterial().color, paint);
    EXPECT_NE(blocks[1]->breakableObstacleModel->GetComponent<MeshRenderer>()->drawnMaterial().color, paint);
}

} // namespace
} // namespace sf::game::test
