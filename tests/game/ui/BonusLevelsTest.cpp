// The start screen's bonus levels: the level thresholds of the buttons, the states they store, a
// video per play and what a play stores for the next game scene, and the button that opens the panel.

#include "engine/json/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/feedback/FloatingText.h"
#include "game/ui/BonusLevelManager.h"
#include "game/ui/BonusLevelPanelBuilder.h"
#include "game/ui/BonusLevelSelector.h"
#include "tests/game/LogLines.h"
#include "tests/game/ui/LevelPanelsFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace sf::game::test {
namespace {

using State = BonusLevelButtonState;

// Tries every row one level below its threshold and then at it, so a shift by one in either
// direction fails. {0, true, 10}, for instance, must refuse level file 9 and accept 10. The skip
// setting moves button 0 from 6 to 10, while button 1 stays at 11 with both settings.
TEST(BonusLevelThresholds, EachButtonWaitsForItsLevelFile) {
    struct Case {
        int button;
        bool skipToShotgun;
        int firstLevel; // the first level file at which it is offered
    };
    const Case cases[] = {{0, false, 6}, {0, true, 10}, {1, false, 11}, {1, true, 11},
                          {2, true, 16}, {3, false, 21}, {4, true, 26}};
    for (const Case& c : cases) {
        EXPECT_FALSE(BonusLevelManager::PassesThreshold(c.button, c.firstLevel - 1, c.skipToShotgun))
            << "button " << c.button << " skip " << c.skipToShotgun;
        EXPECT_TRUE(BonusLevelManager::PassesThreshold(c.button, c.firstLevel, c.skipToShotgun))
            << "button " << c.button << " skip " << c.skipToShotgun;
        // The panel builder reports the unlock level through its own function, so this keeps its
        // number in step with PassesThreshold. Changing a threshold in one place alone fails here.
        EXPECT_EQ(BonusLevelPanelBuilder::UnlockLevel(c.button, c.skipToShotgun), c.firstLevel);
    }
}

// The helpers ask the manager for its buttons again on every call, so they can be used after
// another Load. Pointers and references taken from an earlier scene don't carry over and must be
// fetched anew.
class BonusLevelsTest : public LevelPanelsTest {
protected:
    static std::vector<BonusLevelSelector*> Buttons() {
        std::vector<BonusLevelSelector*> out;
        for (const Ref<BonusLevelSelector>& ref : BonusLevelManager::Instance()->bonusLevelSelectors)
            out.push_back(ref.Get());
        return out;
    }
    static std::vector<State> Shown() {
        std::vector<State> states;
        for (const BonusLevelSelector* button : Buttons()) states.push_back(button->buttonState);
        return states;
    }
    // Reads the record as it is saved, not as the buttons show it. A record that doesn't parse
    // fails the calling test, but the states read so far are still returned.
    static std::vector<State> Stored() {
        BonusLevelSelectorData data;
        EXPECT_TRUE(Json::Parse(Prefs::GetString("BonusLevelData", "Null"), data, "stored"));
        return data.states;
    }
    // The look the button shows, by state: only that one is on.
    static void ExpectLook(const BonusLevelSelector& button, State state) {
        // The state's number is the index of its look: Locked is 0, Unlockable 1 and Unlocked 2.
        // Reordering either the enum or buttonObjects breaks this pairing.
        for (size_t look = 0; look < button.buttonObjects.size(); ++look)
            EXPECT_EQ(button.buttonObjects[look]->activeSelf(), look == static_cast<size_t>(state))
                << "button " << button.bonusLevelIndex << " look " << look;
    }
    // Uses the same numbering and dereferences the component unchecked, so the chosen look must
    // carry a Button.
    static ui::Button& LookButton(const BonusLevelSelector& button, State state) {
        return *button.buttonObjects[static_cast<size_t>(state)]->GetComponent<ui::Button>();
    }
};

TEST_F(BonusLevelsTest, AFirstLaunchLocksEveryButtonAndStoresNothing) {
    // Level file 5 is below the lowest threshold under both settings (6 without the skip, 10 with
    // it).
    Load(5);
    ASSERT_EQ(Buttons().size(), static_cast<size_t>(BonusLevelPanelBuilder::kButtons));
    EXPECT_EQ(Shown(), std::vector<State>(5, State::Locked));
    for (const BonusLevelSelector* button : Buttons()) ExpectLook(*button, State::Locked);
    EXPECT_FALSE(Prefs::HasKey("BonusLevelData")) << "thresholds are applied at each start, never stored by themselves";
    EXPECT_FALSE(LookButton(*Buttons()[0], State::Locked).interactable);
}

TEST_F(BonusLevelsTest, PassedThresholdsOfferAVideoWithOrWithoutTheShotgunSkip) {
    // 12 passes the thresholds 10 and 11 but not 16, so exactly the first two buttons open.
    Load(12); // the shotgun skip is on by default
    EXPECT_EQ(Shown(), (std::vector<State>{State::Unlockable, State::Unlockable, State::Locked, State::Locked,
                                           State::Locked}));
    ExpectLook(*Buttons()[1], State::Unlockable);
    ExpectLook(*Buttons()[2], State::Locked);
    // The first scene is dropped and the setting changed before the next load, because the buttons
    // work out their states when the scene starts. Without the skip, 7 passes the first button's 6
    // but not the second's 11.
    SceneManager::Reset();
    SetRemoteConfig(R"({"skip_to_shotgun": false})");
    Load(7);
    EXPECT_EQ(Shown()[0], State::Unlockable) << "level file 7 passes 5 without the skip";
    EXPECT_EQ(Shown()[1], State::Locked);
}

TEST_F(BonusLevelsTest, StoredStatesNeverFallBackToLocked) {
    // The digits are the state numbers, one per button in order. Level file 1 passes no threshold,
    // so whatever isn't locked below can only come from this record.
    Prefs::SetString("BonusLevelData", R"({"states":[1,2,0,1,0]})");
    Load(1);
    EXPECT_EQ(Shown(), (std::vector<State>{State::Unlockable, State::Unlocked, State::Locked, State::Unlockable,
                                           State::Locked}));
    ExpectLook(*Buttons()[1], State::Unlocked);
}

TEST_F(BonusLevelsTest, ADamagedRecordGivesEveryButtonADefinedState) {
    struct Case {
        const char* stored;
        std::vector<State> expected;
    };
    // Text that doesn't parse locks everything, and a list that is too short leaves the remaining
    // buttons locked. In the long list 7, -1 and 3 lie outside 0..2 and become Locked, the valid 1
    // is kept, and the sixth entry is dropped.
    const Case cases[] = {
        {"not json", std::vector<State>(5, State::Locked)},
        {R"({"states":[2]})", {State::Unlocked, State::Locked, State::Locked, State::Locked, State::Locked}},
        {R"({"states":[7,-1,3,1,0,2]})", {State::Locked, State::Locked, State::Locked, State::Unlockable, State::Locked}},
    };
    for (const Case& c : cases) {
        LogLines log;
        Prefs::SetString("BonusLevelData", c.stored);
        Load(3);
        EXPECT_EQ(Shown(), c.expected) << c.stored;
        for (const BonusLevelSelector* button : Buttons()) ExpectLook(*button, button->buttonState);
        // Clears the scene so that the next round's Load builds new buttons from the next record.
        SceneManager::Reset();
    }
}

TEST_F(BonusLevelsTest, AWatchedVideoStartsTheBonusLevelAndTheNextVisitAsksAgain) {
    // 16 is the first level file that opens the button at position 2. Positions count from 0 but
    // the bonus level's index counts from 1, which is why 3 is expected below.
    Load(16);
    BonusLevelSelector& third = *Buttons()[2];
    ASSERT_EQ(third.buttonState, State::Unlockable);
    LookButton(third, State::Unlockable).onClick.Raise();
    ASSERT_EQ(video.played, 1);
    EXPECT_EQ(EventCount("rewarded_video_button_weapon_skin_tapped"), 1);
    // The tap's event must be read before the video finishes, since the result records another
    // event and back() would then return that one.
    const Params::Value* index = analytics->records.back().params.Find("skin_index");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(std::get<std::int64_t>(*index), 3) << "the bonus level's index";
    QMAdvertisementManager::Instance().Finish(QMRewardedAdResult::Finished);
    SceneManager::Tick(1.0f / 60.0f); // the result arrives; the scene change waits for the frame's end
    EXPECT_EQ(Prefs::GetInt("IsBonusLevel", 0), 1);
    EXPECT_EQ(Prefs::GetInt("BonusLevelIndex", 0), 3);
    // The third button is saved as Unlockable, not Unlocked: the watched video pays for one play.
    // The states of the other buttons are saved with it.
    EXPECT_EQ(Stored(), (std::vector<State>{State::Unlockable, State::Unlockable, State::Unlockable, State::Locked,
                                            State::Locked}));
    EXPECT_EQ(EventCount("rewarded_video_button_bonus_level_finished_watching"), 1);
    SceneManager::EndFrame();
    EXPECT_NE(BonusLevelManager::Instance(), nullptr) << "the game scene again";
    // The scene change has produced a new manager, which is initialised by hand before the new
    // buttons are read.
    GameManager::Instance()->Init();
    EXPECT_EQ(Shown()[2], State::Unlockable);
}

TEST_F(BonusLevelsTest, AVideoNotWatchedOrNotThereLeavesTheButtonOfferingIt) {
    Load(11);
    BonusLevelSelector& first = *Buttons()[0];
    LookButton(first, State::Unlockable).onClick.Raise();
    // A skipped video takes the failure path: the state and the bonus level flag stay as they
    // were, and a notice tells the player.
    Answer(QMRewardedAdResult::Skipped);
    EXPECT_EQ(first.buttonState, State::Unlockable);
    EXPECT_EQ(Prefs::GetInt("IsBonusLevel", 0), 0);
    EXPECT_EQ(EventCount("rewarded_video_button_bonus_level_failed_watching"), 1);
    EXPECT_EQ(FloatingText::Instance()->currentCollectingText()->text(), "Ad Not Loaded.");

    QMAdvertisementManager::Instance().Reset(); // no network: no video
    LookButton(first, State::Unlockable).onClick.Raise();
    EXPECT_EQ(video.played, 1) << "only the first tap played one";
    EXPECT_EQ(EventCount("rewarded_video_button_weapon_skin_tapped"), 2) << "the tap is counted either way";
    EXPECT_EQ(first.buttonState, State::Unlockable);
    // Neither failed attempt wrote a record, so the next start works from the thresholds again.
    EXPECT_FALSE(Prefs::HasKey("BonusLevelData"));
}

TEST_F(BonusLevelsTest, TheUnlockedLookPlaysAtOnce) {
    // Level file 2 is far below the fifth button's 26, so its Unlocked state comes from the record
    // alone.
    Prefs::SetString("BonusLevelData", R"({"states":[0,0,0,0,2]})");
    Load(2);
    LookButton(*Buttons()[4], State::Unlocked).onClick.Raise();
    EXPECT_EQ(video.played, 0);
    EXPECT_EQ(Prefs::GetInt("BonusLevelIndex", 0), 5);
    // Playing uses up the unlock: the stored 2 becomes 1, and the next play costs a video.
    EXPECT_EQ(Stored().back(), State::Unlockable);
}

TEST_F(BonusLevelsTest, ThePanelsButtonWaitsForItsLevelAndOpensAndClosesThePanel) {
    struct Case {
        int level;
        const char* config;
        float scale;
    };
    // With the skip on, the button appears at 11, one level file after the first bonus level's
    // threshold of 10. With it off, both come at 6.
    const Case cases[] = {{10, "{}", 0.0f}, {11, "{}", 1.0f}, {5, R"({"skip_to_shotgun": false})", 0.0f},
                          {6, R"({"skip_to_shotgun": false})", 1.0f}};
    for (const Case& c : cases) {
        SetRemoteConfig(c.config);
        Load(c.level);
        // The button is hidden by a scale of zero, so its transform can be read in both cases.
        EXPECT_EQ(Panels().bonusLevelButtonTransform->localScale().x, c.scale) << "level " << c.level << " " << c.config;
        SceneManager::Reset();
    }
    Load(11);
    ui::CanvasGroup& panel = *Panels().bonuslevelsCanvasGroup;
    EXPECT_FALSE(panel.blocksRaycasts);
    Panels().bonusLevelButtonTransform->gameObject().GetComponent<ui::Button>()->onClick.Raise();
    Seconds(0.3f);
    EXPECT_EQ(panel.alpha, 1.0f);
    EXPECT_TRUE(panel.interactable && panel.blocksRaycasts);
    // The fade is sampled twice, at 0.1 s while the panel still blocks touches and at 0.3 s when
    // it is gone.
    Panels().CloseBonusLevelsPanel();
    Seconds(0.1f);
    EXPECT_TRUE(panel.blocksRaycasts) << "it takes touches until it has faded";
    Seconds(0.2f);
    EXPECT_EQ(panel.alpha, 0.0f);
    EXPECT_FALSE(panel.interactable || panel.blocksRaycasts);
}

} // namespace
} // namespace sf::game::test
