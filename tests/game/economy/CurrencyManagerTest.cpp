/*
 * Loads a small scene with a GameManager and a CurrencyManager and checks how money moves between
 * the balance, kept in Prefs under CurrencyCount, and the run's pool, which is never written
 * there. A stored balance has to be in Prefs before Load, since the manager reads it at scene
 * start. Awarding multiplies the pool, truncates the product and adds it to the balance, holding
 * the sum inside the int range. The last tests follow the same two amounts into the analytics
 * records, the run report and the counter on screen.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <variant>

#include "game/core/GameManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/InitOrder.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

class CurrencyManagerTest : public GameTest {
protected:
    // Fetches the manager again on each call, because a second Load in the same test builds a new
    // scene and the old pointer must not be used after it. The result goes into a field because
    // ASSERT_NE needs a function that returns void.
    void Load() {
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
            managers.AddComponent<CurrencyManager>();
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        currency = CurrencyManager::Instance();
        ASSERT_NE(currency, nullptr);
    }
    // Gives -1 when the key is missing, so a lost parameter shows up as a wrong number. A value
    // stored as another type makes std::get throw, which also fails the test.
    static std::int64_t IntParam(const ServiceRecord& record, const char* key) {
        const Params::Value* value = record.params.Find(key);
        return value ? std::get<std::int64_t>(*value) : -1;
    }

    CurrencyManager* currency = nullptr;
};

TEST_F(CurrencyManagerTest, AFreshInstallStartsAtZeroAndAStoredBalanceIsReadAtSceneStart) {
    Load();
    EXPECT_EQ(currency->GetCurrencyCount(), 0);
    // Written while the first scene is running, so 250 can only appear once the second Load reads
    // it.
    Prefs::SetInt("CurrencyCount", 250);
    Load();
    EXPECT_EQ(currency->GetCurrencyCount(), 250);
    EXPECT_EQ(currency->GetTemporaryCurrencyCount(), 0);
    EXPECT_FLOAT_EQ(currency->GetMultiplierAmount(), 1.0f);
}

TEST_F(CurrencyManagerTest, EveryBalanceChangeIsStoredAtOnceAndMayGoBelowZero) {
    Load();
    currency->SetCurrencyCount(100);
    EXPECT_EQ(Prefs::GetInt("CurrencyCount"), 100);
    // 100 - 130 = -30: the balance is not held at zero, and the negative number reaches Prefs as
    // it is.
    currency->AddCurrencyCount(-130); // an upgrade priced against balance plus pool
    EXPECT_EQ(currency->GetCurrencyCount(), -30);
    EXPECT_EQ(Prefs::GetInt("CurrencyCount"), -30);
    currency->DecreaseCurrencyCount(20);
    EXPECT_EQ(Prefs::GetInt("CurrencyCount"), -50);
    currency->SetCurrencyCount(0);
    EXPECT_EQ(Prefs::GetInt("CurrencyCount"), 0);
}

TEST_F(CurrencyManagerTest, ThePoolIsNeverStoredAndAReloadDropsIt) {
    Prefs::SetInt("CurrencyCount", 40);
    Load();
    currency->AddTemporaryCurrency(5);
    currency->AddTemporaryCurrency(3);
    currency->DecreaseTemporaryCurrency(2);
    EXPECT_EQ(currency->GetTemporaryCurrencyCount(), 6);
    // The sum is balance plus pool, 40 + (5 + 3 - 2) = 46, while the stored value stays at 40.
    EXPECT_EQ(currency->GetSumCurrencyCount(), 46);
    EXPECT_EQ(Prefs::GetInt("CurrencyCount"), 40);
    currency->SetTemporaryCurrencyCount(9);
    EXPECT_EQ(currency->GetSumCurrencyCount(), 49);
    Load();
    EXPECT_EQ(currency->GetTemporaryCurrencyCount(), 0);
    EXPECT_EQ(currency->GetCurrencyCount(), 40);
}

TEST_F(CurrencyManagerTest, AddingToThePoolRaisesTheEventOncePerCallEvenForZero) {
    Load();
    int raised = 0;
    // Subscribing has to follow Load, which creates the GameManager. Three adds, one of them zero,
    // give three events; the decrease gives none.
    GameManager::Instance()->OnTemporaryCurrencyCollected.Subscribe([&raised] { ++raised; });
    currency->AddTemporaryCurrency(1);
    currency->AddTemporaryCurrency(0);
    currency->AddTemporaryCurrency(10);
    currency->DecreaseTemporaryCurrency(1);
    EXPECT_EQ(raised, 3);
}

struct AwardCase {
    float multiplier;
    int pool;
    // The truncated product alone, without the 100 already in the balance.
    int award;
};

class CurrencyAwardTest : public CurrencyManagerTest, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(CurrencyAwardTest, AwardIsTheSinglePrecisionProductTruncatedTowardZero) {
    // The starting balance of 100 shows that the award is added rather than replacing what was
    // there: 7 × 1.5 = 10.5 gives 10 and a balance of 110, and the row with -1.5 takes the balance
    // down to 90.
    Prefs::SetInt("CurrencyCount", 100);
    Load();
    const AwardCase c = GetParam();
    currency->SetMultiplierAmount(c.multiplier);
    currency->SetTemporaryCurrencyCount(c.pool);
    // Read before the award, which empties the pool. The number shown and the number paid must
    // come from the same truncation, or the player would see one amount and receive another.
    EXPECT_EQ(currency->GetMultipliedTemporaryCurrencyCount(), c.award); // what the panel shows
    currency->AwardPlayerTheCollectedTemporaryCurrency();
    // Added as long long so that the expectation cannot overflow itself: 100 + INT_MAX is worked
    // out in full and then cut to INT_MAX.
    const int expected = static_cast<int>(std::min<long long>(100LL + c.award, INT_MAX));
    EXPECT_EQ(currency->GetCurrencyCount(), expected);
    EXPECT_EQ(Prefs::GetInt("CurrencyCount"), expected);
    EXPECT_EQ(currency->GetTemporaryCurrencyCount(), 0);
    // Awarding clears the pool but leaves the multiplier as it was set.
    EXPECT_FLOAT_EQ(currency->GetMultiplierAmount(), c.multiplier);
}

// A float holds whole numbers exactly only up to 2^24 = 16777216, so a pool of 16777217 loses one
// when converted. In the last row the product, 10^10, is past the int range and must be capped
// before the balance is added.
INSTANTIATE_TEST_SUITE_P(
    Products, CurrencyAwardTest,
    ::testing::Values(AwardCase{1.5f, 7, 10},               // 10.5
                      AwardCase{1.0f, 0, 0}, AwardCase{2.5f, 3, 7}, AwardCase{0.3333f, 3, 0}, // 0.9999
                      AwardCase{1.1f, 10, 11},              // 11.0000002 in float
                      AwardCase{-1.5f, 7, -10},             // toward zero, not down
                      AwardCase{1.0f, 16777217, 16777216},  // the pool rounds to float first
                      AwardCase{10.0f, 1000000000, INT_MAX} // saturates instead of wrapping
                      ));

TEST_F(CurrencyManagerTest, TruncateAndSaturatingAddStayInsideTheIntRange) {
    EXPECT_EQ(CurrencyManager::Truncate(-2.9f), -2);
    // Casting a float outside the int range is undefined behaviour in C++, so the limits and NaN
    // need answers of their own before any cast: the nearest end for large values, 0 for NaN.
    EXPECT_EQ(CurrencyManager::Truncate(3.0e10f), INT_MAX);
    EXPECT_EQ(CurrencyManager::Truncate(-3.0e10f), INT_MIN);
    EXPECT_EQ(CurrencyManager::Truncate(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(CurrencyManager::SaturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(CurrencyManager::SaturatingAdd(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(CurrencyManager::SaturatingAdd(-5, 3), -2);
}

TEST_F(CurrencyManagerTest, LevelSuccessReportsThePoolAndTheSum) {
    Prefs::SetInt("CurrencyCount", 100);
    Load();
    currency->AddTemporaryCurrency(7);
    // The 1.5 passed here does not touch the reported amounts: the gain is the plain pool, 7, and
    // the total is 100 + 7 = 107.
    GameManager::Instance()->SuccessLevel(1.5f);
    // An ASSERT, because the lines below index the first two records. Their order matters too: the
    // level's own record comes first and the transaction second.
    ASSERT_GE(analytics->records.size(), 2u);
    EXPECT_EQ(IntParam(analytics->records[0], "gained_money_amount"), 7);
    EXPECT_EQ(IntParam(analytics->records[0], "total_money_amount"), 107);
    EXPECT_EQ(analytics->records[1].kind, "transaction");
    EXPECT_EQ(IntParam(analytics->records[1], "amount"), 7);
    EXPECT_EQ(IntParam(analytics->records[1], "final_amount"), 107);
}

TEST_F(CurrencyManagerTest, TheRunReportShowsThePoolAndTheStoredBalance) {
    Prefs::SetInt("CurrencyCount", 30);
    Load();
    currency->AddTemporaryCurrency(4);
    // The two amounts are reported apart: the balance stays 30 and does not take in the pool's 4.
    const GameReport report = GameScenes::Report();
    EXPECT_EQ(report.money, 4);
    EXPECT_EQ(report.balance, 30);
}

} // namespace
} // namespace sf::game::test

#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/feedback/UICollectable.h"

namespace sf::game::test {
namespace {

// The money counter follows the balance and the run's pool; a decrease waits for the next refresh.
TEST_F(CurrencyManagerTest, TheCounterShowsWhatChangedExceptADecrease) {
    // Registers its own version of the scene in place of Load, because the counter needs a canvas.
    // The managers are created before the counter that shows their amounts.
    SceneManager::Register("Game", [](Scene& s) {
        GameObject& managers = s.CreateGameObject("Managers");
        managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
        managers.AddComponent<CurrencyManager>();
        UICollectable::Create(ui::UiFactory::CreateCanvas(s, "Canvas"));
    });
    SceneManager::LoadScene("Game");
    SceneManager::EndFrame();
    Frame();
    CurrencyManager* money = CurrencyManager::Instance();
    ui::Text* text = UICollectable::Instance()->goldText();
    ASSERT_NE(text, nullptr);
    // Holds a member function pointer, so one loop can drive four different setters. The rows
    // share one manager, and each starts from the amounts the row before left behind.
    struct Step {
        void (CurrencyManager::*change)(int);
        int amount;
        const char* shown;
    };
    // Followed through: set to 120, plus 30 is 150, minus 50 is 100 but the text still says 150,
    // then 10 into the pool refreshes it to 100 + 10 = 110. Changing the order of the rows changes
    // what each must show.
    const Step steps[] = {
        {&CurrencyManager::SetCurrencyCount, 120, "120"},
        {&CurrencyManager::AddCurrencyCount, 30, "150"},
        {&CurrencyManager::DecreaseCurrencyCount, 50, "150"},
        {&CurrencyManager::AddTemporaryCurrency, 10, "110"},
    };
    for (const Step& step : steps) {
        (money->*step.change)(step.amount);
        // Looks for the digits anywhere in the text, so decoration around the number does not
        // matter.
        EXPECT_NE(text->text().find(step.shown), std::string::npos) << step.amount << ": " << text->text();
    }
}

} // namespace
} // namespace sf::game::test
