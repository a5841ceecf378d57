// The shop scene as it ships: which rows are locked, which action the inspected version offers,
// what a watched skin video unlocks and grants, what equipping stores in the weapon-selection
// record, and the pages of rows.

#include "engine/json/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/IncrementalManager.h"
#include "game/feedback/FloatingText.h"
#include "game/scenes/ShopScene.h"
#include "game/ui/ShopManager.h"
#include "game/ui/ShopPager.h"
#include "game/ui/SkinSelector.h"
#include "game/weapons/GunSelector.h"
#include "game/weapons/WeaponSelectionData.h"
#include "tests/game/LogLines.h"
#include "tests/game/ui/LevelPanelsFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace sf::game::test {
namespace {

using Action = ShopManager::ButtonType;
constexpr int kRows = 15; // the shipped ladder

// Button 0 is the plain version and button 1 the skin, and equipped uses the same numbers. A
// locked skin offers Unlock, and an unlocked version that is not equipped offers Equip. The
// version already in use offers nothing, so (1, true, 1) and (0, true, 0) both give None.
TEST(ShopRules, TheInspectedVersionOffersOneAction) {
    struct Case {
        int button;
        bool skinUnlocked;
        int equipped;
        Action action;
    };
    const Case cases[] = {{1, false, 0, Action::Unlock}, {1, true, 0, Action::Equip}, {1, true, 1, Action::None},
                          {0, true, 1, Action::Equip},    {0, false, 0, Action::None}, {0, true, 0, Action::None}};
    for (const Case& c : cases)
        EXPECT_EQ(ShopManager::ActionFor(c.button, c.skinUnlocked, c.equipped), c.action)
            << "button " << c.button << " unlocked " << c.skinUnlocked << " equipped " << c.equipped;
}

// Each row owns two neighbouring gun indices, the plain gun at 2 * row and its skin one above. The
// label is asked for with the skin's index and the bonus key with the plain one: row 1 compares
// BuffText(3) with SkinBonusKey(2).
TEST(ShopRules, ASkinGrantsTheUpgradeItsLabelPromises) {
    for (int row = 0; row < kRows; ++row) {
        const int gunIndex = 2 * row;
        const std::string_view buff = GunSelector::BuffText(gunIndex + 1);
        const std::string_view key = SkinSelector::SkinBonusKey(gunIndex);
        // Any label other than the first two is expected to mean the range upgrade, so a new kind
        // of label needs a branch of its own here.
        const std::string_view expected = buff == "+2 Income"   ? "IncomeIncrementalLevel"
                                          : buff == "+2 Damage" ? "EndDamageIncrementalLevel"
                                                                : "EndRangeIncrementalLevel";
        EXPECT_EQ(key, expected) << "row " << row << " shows " << buff;
    }
}

// Runs the shop built by ShopScene::Build on the content folder of the source tree, with rewarded
// videos played by a scripted player. A test stores its preferences, calls Open, taps buttons
// through Tap and, where a video was started, answers it with Finish. Results are read back from
// the stored record as well as from the live rows.
class ShopTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        QMAdvertisementManager::Instance().Reset();
        // The shared manager gets the address of a member of this fixture, and gtest makes a new
        // fixture object for each test. The manager is therefore set up here each time and reset
        // in TearDown.
        QMAdvertisementManager::Instance().SetPlayer(&video);
        ServiceSettings::Get().Set("ad_app_key", "0a1b2c3d4");
        Application::SetContentFolder(SF_SOURCE_DIR "/content");
    }
    void TearDown() override {
        GameTest::TearDown();
        QMAdvertisementManager::Instance().Reset();
    }

    // The shop with the unlock bar filling weapon `reached`; a video loaded.
    void Open(int reached) {
        // Stored before the scene is loaded, because the rows take their locked state from it as
        // the shop is built.
        Prefs::SetInt("FillableCurrentWeaponIndex", reached);
        SceneManager::Register("Shop", [](Scene& s) {
            // Added only when no ad manager exists yet, so opening the shop again does not add a
            // second one beside a living one.
            if (!AdManager::Instance()) s.CreateGameObject("Ads").AddComponent<AdManager>();
            ShopScene::Build(s);
        });
        SceneManager::LoadScene("Shop");
        SceneManager::EndFrame();
        Frames(70); // the simulated network loads its first video within a second
    }
    static ShopManager& Shop() { return *ShopManager::Instance(); }
    // The reference belongs to the shop that is open now; fetch it again after another Open.
    static SkinSelector& Row(int i) { return *Shop().skinSelectors[static_cast<size_t>(i)]; }
    // A button counts as shown only when it is both active and interactable, so one that is
    // visible but disabled counts as not offered.
    static bool Shown(const Ref<ui::Button>& button) { return button->gameObject().activeSelf() && button->interactable; }
    // Parses what is in the preferences rather than reading the shop's own state, so a change that
    // was made but not stored fails the test. A missing record reads as "null".
    static WeaponSelectionData Record() {
        WeaponSelectionData record;
        EXPECT_TRUE(Json::Parse(Prefs::GetString("WeaponSelectionData", "null"), record, "stored"));
        return record;
    }
    static void Tap(const Ref<ui::Button>& button) {
        // Raise would be called whatever the button's state, so the state is checked first. A
        // failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(button->interactable);
        button->onClick.Raise();
        Frame();
    }
    [[nodiscard]] int EventCount(const std::string& name) const {
        return static_cast<int>(std::count_if(analytics->records.begin(), analytics->records.end(),
                                              [&name](const ServiceRecord& r) { return r.name == name; }));
    }

    ScriptedVideo video;
};

TEST_F(ShopTest, RowsBeyondTheWeaponBeingFilledAreLocked) {
    // The first, a middle and the last weapon of the ladder. With weapon 2 filling, rows 0 to 2
    // are open and 3 to 14 locked; with 14 filling, no row is locked.
    for (int reached : {0, 2, 14}) {
        Open(reached);
        ASSERT_EQ(Shop().skinSelectors.size(), static_cast<size_t>(kRows));
        for (int i = 0; i < kRows; ++i) {
            const SkinSelector& row = Row(i);
            const bool locked = i >= reached + 1;
            EXPECT_EQ(row.skinSelectorState, locked ? SkinSelectorState::Locked : SkinSelectorState::Active)
                << "row " << i << " with weapon " << reached << " filling";
            EXPECT_EQ(row.upButton->interactable, !locked) << "row " << i;
            EXPECT_EQ(row.downButton->interactable, !locked) << "row " << i;
            EXPECT_EQ(row.upButtonLockedImage->activeSelf(), locked) << "row " << i;
            EXPECT_EQ(row.gunTypeText->text() == "Unknown", locked) << "row " << i;
            EXPECT_EQ(row.upButtonEquippedObject->activeSelf(), !locked) << "the plain version is equipped";
            EXPECT_EQ(row.upButtoncontent.front()->GetComponent<ui::Image>()->color.a < 0.5f, locked)
                << "a locked row's picture is a dim silhouette";
        }
        // Drops the scene so that the next pass builds its shop from the newly stored index.
        SceneManager::Reset();
    }
}

TEST_F(ShopTest, TheShopStartsOnRowZerosEquippedVersionAndStoresTheRecord) {
    // Three entries for fifteen rows: rows 0 and 2 have their skin unlocked and equipped, row 1
    // has neither, and the rest must be filled in.
    Prefs::SetString("WeaponSelectionData", R"({"weaponFlags":[1,0,1],"isSkinUnlockedFlags":[1,0,1]})");
    Open(3);
    EXPECT_EQ(GunSelector::Instance()->gunNameDisplayText->text(), "Golden Pistol") << "the skinned pistol is shown";
    EXPECT_EQ(Row(0).selectedSkinIndex, 1);
    EXPECT_TRUE(Row(2).isSkinUnlocked);
    EXPECT_FALSE(Row(2).rewardedVideoVisualContent->activeSelf()) << "no video badge on an unlocked skin";
    EXPECT_TRUE(Row(1).rewardedVideoVisualContent->activeSelf());
    EXPECT_TRUE(Row(2).downButtonEquippedObject->activeSelf());
    const WeaponSelectionData record = Record();
    EXPECT_EQ(record.weaponFlags.size(), static_cast<size_t>(kRows)) << "one entry per row, the short record padded";
    EXPECT_EQ(record.weaponFlags[2], 1);
    EXPECT_EQ(record.isSkinUnlockedFlags[1], 0);
    // The skin on show is already the equipped one, so there is nothing to equip or unlock and
    // both buttons stay away.
    EXPECT_FALSE(Shown(Shop().equipButton));
    EXPECT_FALSE(Shown(Shop().claimRVButton));
}

TEST_F(ShopTest, AnUnreadableOrOverlongRecordLeavesTheRowsSound) {
    struct Case {
        const char* stored;
        int row0Selected;
    };
    // The first record cannot be parsed, so row 0 falls back to the plain version. The second has
    // more weapon flags than there are rows and a single unlock flag, which is enough for row 0 to
    // keep its skin.
    const Case cases[] = {{"{broken", 0},
                          {R"({"weaponFlags":[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1],"isSkinUnlockedFlags":[1]})", 1}};
    for (const Case& c : cases) {
        LogLines log;
        Prefs::SetString("WeaponSelectionData", c.stored);
        Open(14);
        EXPECT_EQ(Row(0).selectedSkinIndex, c.row0Selected) << c.stored;
        EXPECT_EQ(Record().weaponFlags.size(), static_cast<size_t>(kRows)) << "entries beyond the rows are left out";
        SceneManager::Reset();
    }
}

TEST_F(ShopTest, AWatchedSkinVideoUnlocksEquipsAndGrantsTheSkinsUpgrade) {
    // Starting from 3 rather than 0 shows that the grant is added to the stored level: 3 + 2 gives
    // the 5 checked at the end.
    Prefs::SetInt("EndDamageIncrementalLevel", 3);
    Open(4);
    SkinSelector& row = Row(1); // gunIndex 2: its skin's label says "+2 Damage"
    Tap(row.downButton);
    EXPECT_TRUE(Shown(Shop().claimRVButton));
    EXPECT_FALSE(Shown(Shop().equipButton));
    EXPECT_EQ(GunSelector::Instance()->gunBuffText->text(), "+2 Damage");
    Tap(Shop().claimRVButton);
    ASSERT_EQ(video.played, 1);
    EXPECT_FALSE(Shown(Shop().claimRVButton)) << "no second tap while the video plays";
    // Reads the latest record, so the event of the tap must be the last one made before the video
    // is answered. Its skin_index is the row's plain gun index, 2, not the skin's own index 3.
    const Params::Value* index = analytics->records.back().params.Find("skin_index");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(std::get<std::int64_t>(*index), 2);
    // The video's outcome arrives here, and the unlock, the equipping and the upgrade are checked
    // after it.
    QMAdvertisementManager::Instance().Finish(QMRewardedAdResult::Finished);
    Frame();
    EXPECT_TRUE(row.isSkinUnlocked);
    EXPECT_EQ(row.selectedSkinIndex, 1);
    EXPECT_FALSE(row.rewardedVideoVisualContent->activeSelf());
    EXPECT_TRUE(row.downButtonEquippedObject->activeSelf());
    EXPECT_FALSE(row.upButtonEquippedObject->activeSelf());
    const WeaponSelectionData record = Record();
    EXPECT_EQ(record.weaponFlags[1], 1);
    EXPECT_EQ(record.isSkinUnlockedFlags[1], 1);
    // The next row's flag must stay 0, which shows that the change was stored for row 1 alone.
    EXPECT_EQ(record.weaponFlags[2], 0);
    EXPECT_EQ(IncrementalManager::StoredLevel("EndDamageIncrementalLevel"), 5);
    EXPECT_EQ(IncrementalManager::StoredLevel("IncomeIncrementalLevel"), 0);
    EXPECT_EQ(EventCount("rewarded_video_button_skin_finished_watching"), 1);
}

TEST_F(ShopTest, NoVideoOrAFailedOneUnlocksNothingAndTheVideoButtonStays) {
    Open(4);
    SkinSelector& row = Row(1);
    Tap(row.downButton);
    Tap(Shop().claimRVButton);
    // A skipped video counts as a failed one: it is reported and a message is shown, but nothing
    // is unlocked.
    QMAdvertisementManager::Instance().Finish(QMRewardedAdResult::Skipped);
    Frame();
    EXPECT_EQ(EventCount("rewarded_video_button_skin_failed_watching"), 1);
    EXPECT_EQ(FloatingText::Instance()->currentCollectingText()->text(), "Ad Not Loaded.");
    Tap(row.downButton);
    QMAdvertisementManager::Instance().Reset(); // no network: no video
    Tap(Shop().claimRVButton);
    // Still 1 from the first tap, because the second one had no video to start.
    EXPECT_EQ(video.played, 1);
    EXPECT_EQ(EventCount("rewarded_video_button_weapon_skin_tapped"), 2) << "the tap is counted either way";
    EXPECT_TRUE(Shown(Shop().claimRVButton));
    EXPECT_FALSE(row.isSkinUnlocked);
    EXPECT_EQ(Record().isSkinUnlockedFlags[1], 0);
    for (const char* key : {"IncomeIncrementalLevel", "EndDamageIncrementalLevel", "EndRangeIncrementalLevel"})
        EXPECT_EQ(IncrementalManager::StoredLevel(key), 0) << key;
}

TEST_F(ShopTest, EquippingThePlainVersionKeepsTheSkinUnlocked) {
    // Row 1 starts with its skin unlocked and equipped, so inspecting the plain version offers
    // Equip, as does going back to the skin afterwards.
    Prefs::SetString("WeaponSelectionData", R"({"weaponFlags":[0,1],"isSkinUnlockedFlags":[0,1]})");
    Open(4);
    SkinSelector& row = Row(1);
    Tap(row.upButton);
    ASSERT_TRUE(Shown(Shop().equipButton));
    EXPECT_FALSE(Shown(Shop().claimRVButton));
    Tap(Shop().equipButton);
    EXPECT_FALSE(Shown(Shop().equipButton));
    EXPECT_TRUE(row.upButtonEquippedObject->activeSelf());
    EXPECT_FALSE(row.downButtonEquippedObject->activeSelf());
    WeaponSelectionData record = Record();
    EXPECT_EQ(record.weaponFlags[1], 0);
    // Equipping changes the weapon flag only. If the unlock flag were cleared with it, the player
    // would have to watch the video again.
    EXPECT_EQ(record.isSkinUnlockedFlags[1], 1);
    Tap(row.downButton);
    ASSERT_TRUE(Shown(Shop().equipButton)) << "the unlocked skin can be equipped again";
    Tap(Shop().equipButton);
    EXPECT_EQ(Record().weaponFlags[1], 1);
}

TEST_F(ShopTest, InspectingAVersionGrowsItsButtonAndFilmsItsWeapon) {
    Open(4);
    SkinSelector& row = Row(3);
    Tap(row.downButton);
    // The sizes are compared exactly, so the change of size must have finished by then.
    Frames(20);
    EXPECT_EQ(ui::RectTransform::Of(row.downButton->gameObject()).sizeDelta().x, SkinSelector::kSelectedSize);
    EXPECT_EQ(ui::RectTransform::Of(row.upButton->gameObject()).sizeDelta().x, SkinSelector::kUnselectedSize);
    // Row 3 holds guns 6 and 7, and its skin is the second of the pair: 2 * 3 + 1.
    EXPECT_TRUE(GunSelector::Instance()->guns[7]->activeSelf()) << "the fourth weapon's skin on the stand";
    EXPECT_FALSE(GunSelector::Instance()->guns[0]->activeSelf());
    EXPECT_TRUE(row.upButtonEquippedObject->activeSelf()) << "inspecting is not equipping";
}

TEST_F(ShopTest, TheRowsComeThreeToAPage) {
    Open(14);
    ShopPager& pager = *SceneManager::Find<ShopPager>();
    EXPECT_EQ(pager.pageCount(), 5);
    EXPECT_TRUE(Row(2).gameObject().activeSelf());
    EXPECT_FALSE(Row(3).gameObject().activeSelf());
    pager.Previous();
    EXPECT_EQ(pager.page(), 0) << "stops at the first page";
    // Four steps reach the last page and the other two must change nothing. Pages count from 0 but
    // the label counts from 1, so page 4 reads "5 / 5" and shows rows 12 to 14; row 11 belongs to
    // the page before.
    for (int i = 0; i < 6; ++i) pager.Next();
    EXPECT_EQ(pager.page(), 4);
    EXPECT_EQ(pager.pageText->text(), "5 / 5");
    EXPECT_TRUE(Row(14).gameObject().activeSelf());
    EXPECT_FALSE(Row(11).gameObject().activeSelf());
}

} // namespace
} // namespace sf::game::test
