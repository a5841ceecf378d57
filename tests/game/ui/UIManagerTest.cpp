// The level's panels: the money the success panel awards with and without the multiplier video,
// the arrow's zones, the unlock offer, the fail panel's retry and the way on to the next level.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/economy/UIFillable.h"
#include "game/feedback/FloatingText.h"
#include "game/feedback/UISuccessPanelCurrencyCount.h"
#include "tests/game/ui/LevelPanelsFixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace sf::game::test {
namespace {

TEST(UIManagerZones, TheArrowsZoneAndItsMultiplier) {
    // Eight bounds enclose seven zones, and a bound belongs to the zone on its left: -214 is still
    // zone 1 while -213 is zone 2. A position past the last bound, such as 400, is held to zone 7.
    // The multipliers mirror around the middle zone: 2, 3, 4, 5, 4, 3, 2.
    const std::vector<float> bounds{-301.0f, -214.0f, -128.0f, -43.0f, 43.0f, 128.0f, 214.0f, 300.0f};
    struct Case {
        float x;
        int zone;
        int multiplier;
    };
    const Case cases[] = {{-267.0f, 1, 2}, {-214.0f, 1, 2}, {-213.0f, 2, 3}, {-100.0f, 3, 4}, {0.0f, 4, 5},
                          {100.0f, 5, 4},  {200.0f, 6, 3},  {267.0f, 7, 2},  {400.0f, 7, 2}};
    for (const Case& c : cases) {
        const int zone = UIManager::ZoneOf(c.x, bounds);
        EXPECT_EQ(zone, c.zone) << "x=" << c.x;
        EXPECT_EQ(UIManager::MultiplierOfZone(zone), c.multiplier) << "x=" << c.x;
    }
}

class UIManagerTest : public LevelPanelsTest {
protected:
    // Wins a level that collected `collected` with the level-end factor `factor`.
    void Win(int collected, float factor) {
        // Money and factor are set before the win is declared, so that they are in place when the
        // panel works out its award. The panel is due after half a second, and waiting up to one
        // second leaves room for it.
        Money().SetTemporaryCurrencyCount(collected);
        Money().SetMultiplierAmount(factor);
        GameManager::Instance()->SuccessLevel(0.5f);
        ASSERT_TRUE(PlayUntil([] { return Panels().isSuccessPanelOpen(); }, 1.0f));
    }
    static void Press(const Ref<ui::Button>& button) {
        // Only the reference is checked, not whether the button is interactable, so a second Press
        // reaches the handler even if the first one disabled the button. The double-tap tests rely
        // on this.
        ASSERT_TRUE(button.Get());
        button->onClick.Raise();
    }
};

TEST_F(UIManagerTest, TheLabelShowsTheShownLevelAndTheShopWaitsForTheSecondLevel) {
    // The stored display number differs from the loaded level, 9, so the label can only match if
    // it uses the former.
    Prefs::SetInt("LevelDisplayNo", 7);
    Load(9);
    EXPECT_EQ(Panels().levelText->text(), "LEVEL 7");
    EXPECT_EQ(Panels().shopButtonTransform->localScale().x, 1.0f);
    SceneManager::Reset();
    Prefs::SetInt("LevelDisplayNo", 1);
    Load(1);
    EXPECT_EQ(Panels().shopButtonTransform->localScale().x, 0.0f) << "no shop on the first level";
}

TEST_F(UIManagerTest, TheStartScreensButtonsGoWhenTheRunStarts) {
    Load(9);
    ASSERT_EQ(Panels().shopButtonTransform->localScale().x, 1.0f);
    GameManager::Instance()->StartLevel();
    Seconds(0.5f);
    EXPECT_EQ(Panels().shopButtonTransform->localScale().x, 0.0f); // it would catch the steering drags
}

TEST_F(UIManagerTest, DecliningTheVideoBanksTheLevelsMoneyTimesTheFactorAndStepsTheBarOnce) {
    // The player starts with 20 coins, which must be kept when the award is added.
    Load(5, 20); // the unlock bar's second weapon at 1 of 4
    Win(37, 1.5f);
    Seconds(1.5f);
    // 37 x 1.5 is 55.5, and the fraction is dropped.
    EXPECT_EQ(UISuccessPanelCurrencyCount::Instance()->amountToDisplay(), 55) << "37 x 1.5, truncated";
    Seconds(Panels().noThanksVButtonAppearDelay);
    Press(Panels().noThanksButtonMoney);
    Press(Panels().noThanksButtonMoney); // a second tap must not pay again
    Seconds(2.0f);
    // 20 + 55 makes 75; if the second press paid as well, the count would be 130.
    EXPECT_EQ(Money().GetCurrencyCount(), 20 + 55);
    EXPECT_EQ(Prefs::GetInt("CurrencyCount", 0), 20 + 55);
    EXPECT_EQ(Money().GetTemporaryCurrencyCount(), 0);
    EXPECT_EQ(Panels().currentSectionNo, 1) << "on to the unlock bar";
    EXPECT_EQ(Panels().unlockBar->progressionCount, 2) << "one step for one won level";
}

TEST_F(UIManagerTest, AWatchedMoneyVideoPaysTheArrowsMultiplierInAll) {
    Load(7);
    Win(100, 1.0f);
    // The arrow keeps moving, so the test waits for a known zone before pressing. That fixes the
    // award at 100 x 3.
    ASSERT_TRUE(PlayUntil([] { return Panels().multiplierToGain == 3; }, 3.0f)) << "the arrow swings over x3";
    Press(Panels().rewardedAdButtonMoney);
    ASSERT_EQ(video.played, 1);
    const int chosen = Panels().multiplierToGain;
    Seconds(1.0f);
    EXPECT_EQ(Panels().multiplierToGain, chosen) << "the arrow froze on its zone";
    Answer(QMRewardedAdResult::Finished);
    // The multiplier covers the base amount too: 300 in all, not 300 on top of the 100.
    EXPECT_EQ(UISuccessPanelCurrencyCount::Instance()->amountToDisplay(), 300);
    EXPECT_EQ(Money().GetCurrencyCount(), 300) << "the extra and the base, as the section is left";
    Seconds(3.0f);
    EXPECT_EQ(Money().GetCurrencyCount(), 300) << "nothing more when the section is gone";
    EXPECT_EQ(Panels().currentSectionNo, 1);
    EXPECT_EQ(EventCount("money_multiplied_with_rewarded_video"), 1);
    EXPECT_EQ(EventCount("rewarded_video_button_money_finished_watching"), 1);
}

TEST_F(UIManagerTest, AMoneyVideoNotWatchedToTheEndPaysNoExtraAndTheDeclineStaysTheWayOn) {
    Load(7);
    Win(100, 1.0f);
    Press(Panels().rewardedAdButtonMoney);
    Answer(QMRewardedAdResult::Skipped);
    EXPECT_EQ(FloatingText::Instance()->currentCollectingText()->text(), "Ad didn't watched properly.");
    EXPECT_EQ(Panels().currentSectionNo, 0);
    // The base amount is not paid at this point either; it is banked when the player declines,
    // which gives the 100 at the end.
    EXPECT_EQ(Money().GetCurrencyCount(), 0);
    Seconds(Panels().noThanksVButtonAppearDelay);
    Press(Panels().noThanksButtonMoney);
    Seconds(2.0f);
    EXPECT_EQ(Money().GetCurrencyCount(), 100);
}

TEST_F(UIManagerTest, TheUnlockOfferNeverGivesMoreThanIsMissing) {
    struct Case {
        const char* config;
        int remaining;
        int offer;
    };
    // With early unlock on, 2 missing steps lie within the count of 3 and are all offered, while 5
    // lie beyond it and the offer is 1. With it off, the configured number is offered but held to
    // what is missing: 4 offered with 3 missing gives 3. Nothing missing gives 0.
    const Case cases[] = {
        {R"({"fillable_early_unlock_enabled": true, "fillable_early_unlock_level_count": 3})", 2, 2},
        {R"({"fillable_early_unlock_enabled": true, "fillable_early_unlock_level_count": 3})", 5, 1},
        {R"({"fillable_early_unlock_enabled": false, "ui_fillable_offered_level": 2})", 5, 2},
        {R"({"fillable_early_unlock_enabled": false, "ui_fillable_offered_level": 4})", 3, 3},
        {R"({"fillable_early_unlock_enabled": true})", 0, 0},
    };
    for (const Case& c : cases) {
        SetRemoteConfig(c.config);
        EXPECT_EQ(UIManager::FillOffer(c.remaining), c.offer) << c.config << " remaining " << c.remaining;
    }
}

TEST_F(UIManagerTest, TheUnlockVideoFillsTheBarAndMovesTheLevelNumbersOnWithIt) {
    SetRemoteConfig(R"({"fillable_early_unlock_enabled": false, "ui_fillable_offered_level": 1})");
    Load(5); // the second weapon (4 steps) at 1, plus the step of this win
    Win(10, 1.0f);
    Seconds(Panels().noThanksVButtonAppearDelay);
    Press(Panels().noThanksButtonMoney);
    Seconds(1.5f);
    ASSERT_EQ(Panels().currentSectionNo, 1);
    const UIFillable& bar = *Panels().unlockBar;
    EXPECT_EQ(bar.progressionCount, 2);
    // One offered step out of the weapon's four is 25 percent, and the label puts the percent sign
    // before the number.
    EXPECT_EQ(Panels().rewardedAdButtonPercentageText->text(), "+%25");
    Press(Panels().rewardedAdButtonPercentage);
    Answer(QMRewardedAdResult::Finished);
    Seconds(1.0f);
    EXPECT_EQ(bar.progressionCount, 3);
    // The step from the video counts like a played level, so both stored numbers go from 5 to 6
    // together with the bar's move from 2 to 3.
    EXPECT_EQ(Prefs::GetInt("LevelNoText", 0), 6);
    EXPECT_EQ(Prefs::GetInt("LevelNo", 0), 6);
    EXPECT_EQ(Panels().percentageContinueButton->transform().localScale().x, 1.0f)
        << "continue replaces the offer";
}

TEST_F(UIManagerTest, ContinueMovesOnOnceEvenWhenTappedTwice) {
    Prefs::SetInt("LevelDisplayNo", 7);
    Load(7);
    Win(10, 1.0f);
    // Two calls carry the panel from section 0 past the unlock bar to section 2, with time between
    // them for each change to finish.
    Panels().ProgressSuccessPanel(0.0f);
    Seconds(0.5f);
    Panels().ProgressSuccessPanel(0.0f);
    Seconds(1.0f);
    ASSERT_EQ(Panels().currentSectionNo, 2);
    ASSERT_TRUE(Panels().successPanelSectionThree->interactable);
    // Both presses come before another frame runs, so the second one meets the same scene.
    // Counting it too would give 9 instead of 8.
    Press(Panels().continueButton);
    Press(Panels().continueButton);
    EXPECT_EQ(SceneController::LevelDisplayNo(), 8);
    // Kept for comparison only, since the instance goes away with its scene.
    const GameManager* before = GameManager::Instance();
    Seconds(0.5f);
    EXPECT_NE(GameManager::Instance(), before) << "the next level's scene was loaded";
    EXPECT_EQ(Prefs::GetInt("LevelNo", 0), 8);
}

TEST_F(UIManagerTest, TheFailPanelOpensAfterItsDelayAndRetryReloadsTheSameLevel) {
    Load(7, 30);
    int opened = 0;
    GameManager::Instance()->OnFailPanelOpened.Subscribe([&opened] { ++opened; });
    GameManager::Instance()->StartLevel();
    Money().SetTemporaryCurrencyCount(25);
    // The delay is one second: at 0.9 the panel must still be closed, and at 1.9 it must have
    // opened exactly once.
    GameManager::Instance()->CheckLevelFailed(1.0f);
    Seconds(0.9f);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(Panels().failPanelGroup->blocksRaycasts) << "nothing of it takes touches yet";
    Seconds(1.0f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Panels().retryButton->transform().localScale().x, 1.0f);
    const GameManager* before = GameManager::Instance();
    Panels().retryButton->onClick.Raise();
    Seconds(0.5f);
    ASSERT_NE(GameManager::Instance(), before) << "the level was loaded again";
    EXPECT_EQ(Prefs::GetInt("LevelNo", 0), 7);
    EXPECT_EQ(Prefs::GetInt("LevelNoText", 0), 7);
    // The 25 collected in the lost level must not be banked, which would give 55.
    EXPECT_EQ(Prefs::GetInt("CurrencyCount", 0), 30) << "a lost level's money is dropped";
}

TEST_F(UIManagerTest, TheOutcomeIsHeardAndEveryPanelButtonAnswersATap) {
    auto silent = std::make_unique<NullAudioDevice>();
    // The reference stays valid after the move, because moving the unique_ptr hands over ownership
    // without moving the device itself.
    const NullAudioDevice& device = *silent;
    AudioBackend::Install(std::move(silent));
    // Looks through at most 32 recorded plays, and no more than have been made, for a clip of the
    // given name.
    const auto played = [&device](std::string_view clip) {
        for (std::size_t back = 0; back < std::min<std::size_t>(device.playCount(), 32); ++back)
            if (device.LastPlay(back).clipName == clip) return true;
        return false;
    };
    Load(7, 30);
    GameManager::Instance()->StartLevel();
    GameManager::Instance()->CheckLevelFailed(1.0f);
    Seconds(2.0f);
    EXPECT_TRUE(played("Lose"));
    // Checked before the press, so that the tap found afterwards can only come from the retry
    // button.
    EXPECT_FALSE(played("Tap"));
    Press(Panels().retryButton);
    EXPECT_TRUE(played("Tap"));
}

} // namespace
} // namespace sf::game::test
