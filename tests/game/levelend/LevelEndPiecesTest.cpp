/*
 * Tests a ladder of multiplier rungs and an area that takes money to unlock a field, both built in
 * code on top of the shared level-end scene. The ladder test gives the component its rungs and
 * colours, then reads the rung index, the money factor and the rung colours as the climb goes on.
 * The payment tests touch the area with the player's transform, once per frame for longer stays,
 * and compare the savings with the amount still owed, the label, the fill bar and the field's
 * unlock count.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/levelend/PaymentArea.h"
#include "game/levelend/VerticalAscendMultiplier.h"
#include "game/objects/UnlockableField.h"
#include "game/player/Player.h"
#include "game/templates/BreakableTemplates.h"
#include "game/core/TemplateParts.h"
#include "tests/game/levelend/LevelEndFixture.h"

namespace sf::game::test {
namespace {

// A field that only notes that it was unlocked.
class NotedField final : public UnlockableField {
public:
    void Unlock() override { ++unlocked; }
    void InitUnlock() override {}
    // A count and not a flag, so a test can tell one unlock from several.
    int unlocked = 0;
};

// The two level-end pieces no level places, on the level-end scene with a character.
class LevelEndPiecesTest : public LevelEndTest {
protected:
    void SetUp() override {
        LevelEndTest::SetUp();
        // The base scene gives the player object no Player component, so it is added here, after
        // the base SetUp has found the runner.
        runner->player->gameObject().AddComponent<Player>();
    }
    static Scene& scene() { return *SceneManager::activeScene(); }
};

TEST_F(LevelEndPiecesTest, TheClimbLightsEachRungPassedRaisesTheFactorAndEndsInSuccess) {
    GameObject& o = scene().CreateGameObject("Ladder");
    VerticalAscendMultiplier& ladder = o.AddComponent<VerticalAscendMultiplier>();
    const Color red = Colors::red, blue = Colors::blue;
    ladder.multiplierColors = {red, blue};
    // The rungs sit one unit apart at heights 1, 2, 3 and 4, which is what the climb heights below
    // are measured against.
    for (int i = 0; i < 4; ++i)
        ladder.multipliers.emplace_back(
            TemplateParts::Add(o, "Rung", PrimitiveType::Box, {0, 1.0f + static_cast<float>(i), 0}, Vec3(1.0f), Colors::white)
                .transform());
    ladder.ascendHeight = 3.5f; // past three rungs, short of the fourth
    ladder.ActivateMultiplier();
    Frames(static_cast<int>(1.0f / kDt), kDt);
    EXPECT_GT(ladder.currentMultiplierIndex, 0);
    EXPECT_NE(gm->gameState, GameState::Success) << "still climbing";
    // Together with the first second this makes about 2.1 s, by which time the climb is over and
    // the level has succeeded.
    Frames(static_cast<int>(1.1f / kDt), kDt);
    EXPECT_EQ(ladder.currentMultiplierIndex, 3);
    // Rungs count from 0 and the factor grows by a tenth per rung: rung 2 gives 1.2, and rung 3
    // gives 1.3 in the higher climb below. The index is already one further, at the next rung to
    // check.
    EXPECT_FLOAT_EQ(CurrencyManager::Instance()->multiplierAmount, 1.2f) << "rung 2 was the last passed";
    // Two colours serve four rungs, so the choice wraps round: rung 2 is back at the first colour,
    // red, while rung 1 has the second, blue.
    EXPECT_EQ(ladder.multipliers[2]->gameObject().GetComponent<MeshRenderer>()->material().color, red);
    EXPECT_EQ(ladder.multipliers[1]->gameObject().GetComponent<MeshRenderer>()->material().color, blue);
    EXPECT_EQ(gm->gameState, GameState::Success);

    ladder.ascendHeight = 10.0f; // a climb above the last rung stops checking there
    ladder.ActivateMultiplier();
    Frames(static_cast<int>(2.1f / kDt), kDt);
    EXPECT_EQ(ladder.currentMultiplierIndex, 4);
    EXPECT_FLOAT_EQ(CurrencyManager::Instance()->multiplierAmount, 1.3f);
}

class PaymentAreaTest : public LevelEndPiecesTest {
protected:
    void SetUp() override {
        LevelEndPiecesTest::SetUp();
        // The field and the payment area are children of one group, and no line here hands the
        // field to the area. Keep this hierarchy, since the tests expect the area to unlock the
        // field without being told of it.
        GameObject& group = scene().CreateGameObject("Drop-off");
        field = &scene().CreateGameObject("Field", &group.transform()).AddComponent<NotedField>();
        GameObject& canvas = ui::UiFactory::CreateCanvas(scene(), "Canvas");
        GameObject& o = scene().CreateGameObject("Payment Area", &group.transform());
        o.transform().SetPosition({0.0f, 0.0f, 30.0f});
        area = &o.AddComponent<PaymentArea>();
        area->_price = 100;
        area->_moneyObject = BreakableTemplates::Money();
        area->_moneyText = ui::UiFactory::CreateLabel(canvas, "Price", "", 40.0f);
        area->_fillImage = ui::UiFactory::CreateFillBar(canvas, "Fill", {300, 40}, Colors::green);
        // The price and the label are assigned after the component is added, and this frame lets
        // the area write them out: "$100" is expected before the first contact.
        Frame(kDt);
    }
    // One contact per frame for `frames` frames.
    void Stand(int frames) {
        for (int i = 0; i < frames; ++i) {
            area->InterractStay(runner->player->transform());
            Frame(kDt);
        }
    }
    int Savings() const { return CurrencyManager::Instance()->GetCurrencyCount(); }

    NotedField* field = nullptr;
    PaymentArea* area = nullptr;
};

TEST_F(PaymentAreaTest, ItTakesTwentiethsOfThePriceAtMostEveryPointZeroSevenSecondsAndUnlocksWhenAllHaveLanded) {
    CurrencyManager::Instance()->SetCurrencyCount(1000);
    EXPECT_EQ(area->_moneyText->text(), "$100");
    // No frame passes between these two contacts, so the second falls within the wait of the first
    // and takes nothing: 1000 - 5 = 995.
    area->Interract(runner->player->transform());
    area->Interract(runner->player->transform());
    EXPECT_EQ(Savings(), 995) << "one deposit per 0.07 s";
    // A twentieth of 100 is 5, so the price takes 20 deposits and at least 19 waits of 0.07 s,
    // about 1.3 s. 200 frames are 3.3 s, which also covers the flight of the last piece.
    Stand(200);
    EXPECT_EQ(Savings(), 900);
    EXPECT_EQ(area->_moneyAmountLeftToUnlock, 0);
    EXPECT_EQ(area->_moneyText->text(), "$0");
    EXPECT_FLOAT_EQ(area->_fillImage->fillAmount, 1.0f);
    EXPECT_EQ(field->unlocked, 1);
}

TEST_F(PaymentAreaTest, WithLessMoneyThanADepositItTakesWhatThereIsAndStops) {
    // Less than the regular deposit of 5, so the area takes 3 and still wants 100 - 3 = 97.
    CurrencyManager::Instance()->SetCurrencyCount(3);
    Stand(10);
    EXPECT_EQ(Savings(), 0);
    // This amount falls as soon as money is taken. The amount left to unlock, the label and the
    // fill are checked only after the piece has had time to land.
    EXPECT_EQ(area->_actualMoneyAmountLeft, 97);
    Stand(60); // the piece lands
    EXPECT_EQ(area->_moneyAmountLeftToUnlock, 97);
    EXPECT_EQ(area->_moneyText->text(), "$97");
    EXPECT_FLOAT_EQ(area->_fillImage->fillAmount, 0.03f);
    EXPECT_EQ(field->unlocked, 0);
}

} // namespace
} // namespace sf::game::test
