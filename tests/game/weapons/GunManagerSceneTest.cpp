/*
 * Plays the shipped game scene frame by frame and checks how the weapon ladder, the runner, the
 * progression strip and the game state answer when stickmen join or are lost. Each test starts the
 * scene through StartGame and then reads the live objects through their singletons. The saved
 * stickman level has to be written before StartGame, because the start stickmen come from it.
 * Arrivals and the strip's slide take time, so frames are run before their results are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/objects/CollectableStickman.h"
#include "game/player/LinearCharacterController.h"
#include "game/player/Player.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/TemporaryUIObject.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/GunProgressionSlide.h"
#include "game/ui/RevivePanel.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {
namespace {

// The shipped game scene with its runner, level file and weapon table.
class GunManagerSceneTest : public ShippedGameTest {};

TEST_F(GunManagerSceneTest, TheRunnersLadderTakesTheBoughtStickmenAndPaysTheSurplusAsCoins) {
    Prefs::SetInt("StickmanIncrementalLevel", 5);
    ASSERT_TRUE(StartGame());
    GunManager* ladder = GunManager::Instance();
    ASSERT_NE(ladder, nullptr);
    const Level* level = LevelManager::Instance()->GetCurrentLevelComponent();
    // maxGunIndex is the last allowed index, hence the plus one, and the asset table caps the
    // result: a top index of 2 gives three weapons if the table has at least three.
    EXPECT_EQ(ladder->guns.size(), std::min<size_t>(static_cast<size_t>(level->maxGunIndex) + 1, ladder->gunAssets.size()));
    Frames(120); // the start stickmen arrive, the coins fly home
    const int arrived = 5 + 1; // and the start stickman beside the runner
    // Stickmen beyond the top weapon's capacity become coins one for one: with room for 4, the 6
    // arrivals would seat 4 and pay 2.
    const int seated = std::min(arrived, ladder->maxCollectableStickmanCount);
    EXPECT_EQ(GameScenes::Report().stickmen, seated);
    EXPECT_EQ(CurrencyManager::Instance()->GetTemporaryCurrencyCount(), arrived - seated);
    // Seated on the runner, the stickmen move with it.
    const Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);
    for (const Ref<CollectableStickman>& s : GunManager::CurrentGun()->collectedStickmen)
        EXPECT_TRUE(s->transform().IsChildOf(player->transform()));
    EXPECT_EQ(ladder->capsuleCollider.Get(), player->gameObject().GetComponent<CapsuleCollider>());
}

TEST_F(GunManagerSceneTest, RunningDownTheDemoLevelTheContactVolumeOfTheWeaponCollectsStickmen) {
    ASSERT_TRUE(StartGame());
    GameManager::Instance()->StartLevel();
    int most = 0;
    for (int i = 0; i < 240; ++i) {
        Frame();
        // The peak is kept rather than the final count, so stickmen lost later in the run do not
        // hide that they were collected.
        most = std::max(most, GameScenes::Report().stickmen);
    }
    EXPECT_GE(most, 2) << "a road stickman and the start stickman after it";
}

TEST_F(GunManagerSceneTest, TheStripShowsTheLevelsLadderFromTheFirstTouchAndFollowsEveryStep) {
    ASSERT_TRUE(StartGame());
    GunProgressionSlide* strip = GunProgressionSlide::Instance();
    GunManager* ladder = GunManager::Instance();
    ASSERT_TRUE(strip && ladder);
    // The extra mark stands for a count of zero, so 10 places need 11 marks.
    EXPECT_EQ(strip->markCount(), ladder->maxCollectableStickmanCount + 1);
    ASSERT_EQ(strip->names.size(), ladder->guns.size());
    for (size_t k = 0; k < ladder->guns.size(); ++k)
        EXPECT_EQ(strip->names[k], ladder->guns[k]->gunName);
    EXPECT_EQ(strip->transform().localScale(), Vec3(0.0f)) << "hidden on the start screen";

    // The strip moves left by one kStep per stickman held, which makes its x position a readout of
    // the count.
    const auto shownAt = [strip] { return strip->sliderTrasform->anchoredPosition().x; };
    const int climb = GunManager::CurrentGun()->slotCount() + 1; // one past the first weapon
    for (int i = 0; i < climb; ++i) {
        CollectableStickman& s = *SceneManager::activeScene()
                                      ->Instantiate(ladder->collectableStickmanObject, {0, 0, 3}, kIdentityRotation)
                                      .GetComponent<CollectableStickman>();
        s.Init();
        // The current weapon is looked up again for each stickman, since the last one added moves
        // the ladder to the second weapon.
        GunManager::CurrentGun()->AddToGun(s);
    }
    Frames(30);
    EXPECT_EQ(ladder->currentGunIndex, 1);
    EXPECT_EQ(strip->WeaponIndexAt(climb), 1);
    EXPECT_NEAR(shownAt(), -GunProgressionSlide::kStep * static_cast<float>(climb), 1e-3f);
    // Two fewer than slots plus one is one short of a full first weapon: with 3 slots, 4 held
    // become 2.
    GunManager::CurrentGun()->LooseStickmen(2);
    Frames(30);
    EXPECT_EQ(ladder->currentGunIndex, 0) << "below the second weapon's minimum";
    EXPECT_NEAR(shownAt(), -GunProgressionSlide::kStep * static_cast<float>(climb - 2), 1e-3f);

    TemporaryUIObject* overlay = SceneManager::Find<TemporaryUIObject>();
    ASSERT_NE(overlay, nullptr);
    overlay->OnPointerDown(ui::PointerEventData{});
    EXPECT_EQ(strip->transform().localScale(), Vec3(1.0f)) << "in with the run";
}

TEST_F(GunManagerSceneTest, LosingEveryStickmanWhilePlayingStopsTheRunnerAndFailsOnTheFirstWeapon) {
    Prefs::SetInt("StickmanIncrementalLevel", 3);
    ASSERT_TRUE(StartGame());
    Frames(30);
    GameManager* gm = GameManager::Instance();
    gm->StartLevel();
    Frames(5);
    LinearCharacterController* runner = LinearCharacterController::Instance();
    ASSERT_TRUE(runner && runner->enabled());
    // Asking for more than are held empties the weapon, and the runner is stopped within this same
    // call.
    GunManager::CurrentGun()->LooseStickmen(100);
    EXPECT_FALSE(runner->enabled());
    ASSERT_TRUE(RevivePanel::Instance()->isCounting()) << "the revive is offered first";
    // The run fails after the revive countdown has expired, so the wait is its length plus half a
    // second at 60 frames a second; a 5 second countdown would take 330 frames.
    Frames(static_cast<int>((RevivePanel::kSeconds + 0.5f) * 60.0f));
    EXPECT_EQ(gm->gameState, GameState::Fail);
    EXPECT_EQ(GunManager::Instance()->currentGunIndex, 0);
    EXPECT_EQ(GameScenes::Report().stickmen, 0);
}

} // namespace
} // namespace sf::game::test
