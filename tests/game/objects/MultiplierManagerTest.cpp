/*
 * Builds a row of 24 multiplier blocks and checks how its manager raises them, fades their labels,
 * sets the money factor and flashes the landing block. SetUp registers a scene that creates the
 * game managers and the row, loads it, ends the frame and then fetches the two singletons the
 * tests work through. A test acts by calling ActivateMultipliers or RegisterMultiplier, or by
 * raising the success-panel event. It then steps time in small fixed frames and reads transforms,
 * labels and materials back from the blocks; the money factor is read straight after the call.
 */
#include "game/objects/MultiplierManager.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/Extentions.h"
#include "game/core/TemplateParts.h"
#include "game/economy/CurrencyManager.h"
#include "game/objects/Muliplier.h"
#include "tests/game/GameFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace sf::game::test {
namespace {

// A step of 0.01 s makes frame counts easy to read as time: 100 frames are one second. The timing
// checks allow 1.5 steps, or 0.015 s, of slack.
constexpr float kDt = 0.01f;
const Color kBlockColor = Color::FromBytes(40, 150, 255);

// Compares the four channels with a small tolerance, because a colour that has been faded back may
// miss its target by a rounding error.
bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

// A row of 24 blocks below the ground at zero scale, factors 1.0, 1.5, 2.0, ...
class MultiplierManagerTest : public GameTest {
protected:
    static constexpr int kBlocks = 24;
    static constexpr float kHidden = -1.5f;

    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<GameManager>();
            managers.AddComponent<CurrencyManager>();
            managers.AddComponent<GameDataManager>();
            MultiplierManager& manager = s.CreateGameObject("Row").AddComponent<MultiplierManager>();
            for (int i = 0; i < kBlocks; ++i) {
                // The index is captured by value, so each block gets its own factor: i = 1 gives
                // 1.5, i = 4 gives 3.0 and the last, i = 23, gives 12.5.
                const Template block("Block", [i](GameObject& o) {
                    Muliplier& m = o.AddComponent<Muliplier>();
                    m.multiplier = 1.0f + 0.5f * static_cast<float>(i);
                    m.multiplierMat = TemplateParts::SharedMaterial(kBlockColor);
                    // The cubes start black, so finding multiplierMat on them later proves that
                    // the block itself put it there. The empty label text below serves the same
                    // purpose for "x1.5".
                    for (int c = 0; c < 3; ++c)
                        m.cubes.emplace_back(&TemplateParts::Add(o, "Cube", PrimitiveType::Box, Vec3(0.0f),
                                                                 Vec3(1.0f), Colors::black));
                    m.multiplierText = TemplateParts::AddLabel(o, "Factor", "", {0, 1, 0}, 0.5f);
                });
                GameObject& o = s.Instantiate(block, {0.0f, kHidden, 3.0f * static_cast<float>(i)},
                                              kIdentityRotation, &manager.transform());
                // Together with the y of kHidden this makes Risen false at the start; a block has
                // to both move and grow to pass.
                o.transform().SetLocalScale(Vec3(0.0f));
                // The order of this list is the order of the factors. Block(i) and the index given
                // to RegisterMultiplier both count on it.
                manager.mulipliers.emplace_back(o.GetComponent<Muliplier>());
            }
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        row = MultiplierManager::Instance();
        currency = CurrencyManager::Instance();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
        // pointers without checking them again.
        ASSERT_TRUE(row && currency);
    }
    Muliplier& Block(int i) const { return *row->mulipliers[static_cast<size_t>(i)]; }
    // A block counts as risen once its local y is 0 and its x scale is 1, both within 1e-4. A
    // block still on its way up does not count, and z is ignored.
    static bool Risen(const Muliplier& b) {
        return std::abs(b.transform().localPosition().y) < 1e-4f &&
               std::abs(b.transform().localScale().x - 1.0f) < 1e-4f;
    }

    MultiplierManager* row = nullptr;
    CurrencyManager* currency = nullptr;
};

TEST_F(MultiplierManagerTest, ABlockReadsItsFactorAndColoursItsCubes) {
    const Muliplier& b = Block(1);
    EXPECT_EQ(b.multiplierText->text(), "x1.5");
    EXPECT_EQ(Block(4).multiplierText->text(), "x3.0");
    for (const Ref<MeshRenderer>& cube : b.cubes)
        EXPECT_EQ(cube->sharedMaterial(), b.multiplierMat);
}

TEST_F(MultiplierManagerTest, AHundredRaisesAllTwentyFourTheLastOneStaggeredBehindTheFirst) {
    // 100 is more than the 24 blocks in the row, so this also covers a count past the end of the
    // list.
    row->ActivateMultipliers(100);
    // -1 marks a block that has not risen yet. The loop below writes a time only while the entry
    // is negative, so the first frame in which the block is up is the one kept.
    std::vector<float> risenAt(kBlocks, -1.0f);
    const float start = Time::time();
    for (int frame = 0; frame < 300; ++frame) {
        Frame(kDt);
        for (int i = 0; i < kBlocks; ++i)
            if (risenAt[static_cast<size_t>(i)] < 0.0f && Risen(Block(i)))
                risenAt[static_cast<size_t>(i)] = Time::time() - start;
    }
    for (int i = 0; i < kBlocks; ++i)
        ASSERT_GE(risenAt[static_cast<size_t>(i)], 0.0f) << "block " << i << " never rose";
    EXPECT_NEAR(risenAt.front(), MultiplierManager::kRiseTime, 1.5f * kDt);
    // There are 23 gaps between 24 blocks, so 0.69 s comes to an average delay of 0.03 s from one
    // block to the next.
    EXPECT_NEAR(risenAt.back() - risenAt.front(), 0.69f, 1.5f * kDt);
}

TEST_F(MultiplierManagerTest, OnlyTheCountedBlocksRise) {
    struct Case {
        int count;
        int risen;
    };
    const Case cases[] = {{-3, 0}, {0, 0}, {5, 5}, {kBlocks, kBlocks}};
    for (const Case& c : cases) {
        // Puts the row back below the ground before each case; otherwise the five blocks raised by
        // the third case would still be up when the next one is judged.
        for (const Ref<Muliplier>& b : row->mulipliers) {
            b->transform().SetLocalPosition({0.0f, kHidden, 0.0f});
            b->transform().SetLocalScale(Vec3(0.0f));
        }
        row->ActivateMultipliers(c.count);
        Frames(200, kDt);
        for (int i = 0; i < kBlocks; ++i) {
            EXPECT_EQ(Risen(Block(i)), i < c.risen) << "count " << c.count << ", block " << i;
            if (i >= c.risen) {
                // Compared exactly, without a tolerance: a block beyond the count must not have
                // been moved at all.
                EXPECT_EQ(Block(i).transform().localPosition().y, kHidden) << "stays where the scene put it";
            }
        }
    }
}

// The world is dimmed under the success panel; the row's bright labels must not read through it.
TEST_F(MultiplierManagerTest, TheLabelsFadeOutWhenTheSuccessPanelOpens) {
    Frame(kDt);
    const Muliplier& b = Block(2);
    ASSERT_GT(b.multiplierText->settings().color.a, 0.99f);
    GameManager::Instance()->OnSuccessPanelOpened.Raise();
    // Half the fade time. The wide band from 0.2 to 0.8 accepts an eased curve as well as a
    // straight one, but rejects a label that vanishes at once or has not begun to fade.
    Frames(static_cast<int>(MultiplierManager::kLabelFadeTime / kDt / 2), kDt);
    EXPECT_GT(b.multiplierText->settings().color.a, 0.2f) << "fading, not cut";
    EXPECT_LT(b.multiplierText->settings().color.a, 0.8f);
    // Another full fade time plus two frames, so rounding in the frame count cannot stop the check
    // short of the end.
    Frames(static_cast<int>(MultiplierManager::kLabelFadeTime / kDt) + 2, kDt);
    for (const Ref<Muliplier>& block : row->mulipliers) {
        EXPECT_FLOAT_EQ(block->multiplierText->settings().color.a, 0.0f);
        EXPECT_FLOAT_EQ(block->multiplierText->outlineColor.a, 0.0f);
        EXPECT_EQ(block->multiplierText->text(), "x" + Extentions::FormatFloat(block->multiplier, "0.0")) << "the text stays";
    }
}

TEST_F(MultiplierManagerTest, TheLandingBlockSetsTheMoneyFactor) {
    struct Case {
        const char* name;
        int incomeLevel;
        bool bonus;
        int index;
        float factor;
    };
    // The factor is block × income × bonus, where an income level adds 0.1 and the bonus triples.
    // Income 2 on x1.5 gives 1.5 × 1.2 = 1.8; bonus and income 1 on x1.5 give 1.5 × 1.1 × 3 =
    // 4.95. Index -1 falls back to the first block and 99 to the last, 12.5.
    const Case cases[] = {
        {"income 2, block x1.5", 2, false, 1, 1.8f},
        {"no upgrade, first block", 0, false, 0, 1.0f},
        {"bonus taken, block x2.0", 0, true, 2, 6.0f},
        {"bonus and income 1, block x1.5", 1, true, 1, 4.95f},
        {"before the row takes the first", 0, false, -1, 1.0f},
        {"past the row takes the last", 0, false, 99, 12.5f},
    };
    for (const Case& c : cases) {
        // Both inputs are written for each case before the call, so nothing carries over from the
        // case before. The row is not rebuilt either, which means multiplierAmount has to be
        // replaced rather than multiplied up.
        Prefs::SetInt("IncomeIncrementalLevel", c.incomeLevel);
        GameDataManager::Instance()->isMoneyMultiplierBonusEnabled = c.bonus;
        row->RegisterMultiplier(c.index);
        EXPECT_NEAR(currency->multiplierAmount, c.factor, 1e-5f) << c.name;
    }
}

TEST_F(MultiplierManagerTest, TheLandingBlockFlashesWhiteAndFadesBackToItsColour) {
    row->RegisterMultiplier(3);
    Frame(kDt);
    const Muliplier& b = Block(3);
    const Color early = b.cubes[0]->drawnMaterial().color;
    // The block colour has a red of 40/255, about 0.16, so a value above 0.9 can only come from
    // the flash.
    EXPECT_GT(early.r, 0.9f) << "near white at first";
    Frames(110, kDt);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(Near(b.cubes[i]->drawnMaterial().color, kBlockColor)) << "cube " << i;
    EXPECT_EQ(b.cubes[2]->sharedMaterial(), b.multiplierMat) << "only the first two flash";
    EXPECT_EQ(Block(2).cubes[0]->drawnMaterial().color, kBlockColor) << "its neighbours keep their colour";
    // The blocks were given materials of the same colour through SharedMaterial. A flash written
    // into a shared material would show on other blocks too, so it has to go into a material owned
    // by the flashing cube.
    EXPECT_FALSE(Block(2).cubes[0]->hasOwnMaterial());
}

} // namespace
} // namespace sf::game::test
