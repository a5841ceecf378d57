// Every weapon of the ladder as the player sees it in the run: full of stickmen in the runner's
// hand, filmed by the run camera from behind and above, drawn offscreen at the phone's size. What
// a weapon covers on screen is found by hiding it: the pixels that change. A weapon must read as
// a thing of its own beside the runner, not as a thin dark stick, and the stickmen it is built of
// must show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/prefs/Prefs.h"
#include "game/core/CameraManager.h"
#include "game/objects/CollectableStickman.h"
#include "game/player/LinearCharacterController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/Laser.h"
#include "tests/game/OffscreenScreenTest.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kChanged = 60; // summed channel difference that counts as a change
constexpr int kRunCamera = 1;
constexpr int kLevelWithEveryWeapon = 5;
// Against the runner beside it: a weapon below these reads as a thin dark stick.
constexpr float kLeastArea = 0.6f;
constexpr float kLeastWidth = 0.45f;
// Of what the weapon covers, the share its own stickmen draw: a weapon hiding them is not built of them.
constexpr float kLeastStickmenShare = 0.2f;

// What hiding something changed on screen.
struct Footprint {
    int area = 0;  // pixels
    int width = 0; // columns holding at least two of them, from the first to the last
};

Footprint Difference(const Image& with, const Image& without) {
    Footprint f;
    int first = kWidth, last = -1;
    for (int x = 0; x < kWidth; ++x) {
        int column = 0;
        for (int y = 0; y < kHeight; ++y) {
            const std::uint8_t* p = with.At(x, y);
            const std::uint8_t* q = without.At(x, y);
            column += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >= kChanged ? 1 : 0;
        }
        f.area += column;
        if (column >= 2) {
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    f.width = last >= first ? last - first + 1 : 0;
    return f;
}

void ShowRenderers(GameObject& o, bool shown) {
    for (Renderer* r : o.GetComponentsInChildren<Renderer>(true)) r->SetEnabled(shown);
}

class WeaponLookScreenTest : public OffscreenScreenTest<ShippedGameTest, kWidth, kHeight> {
protected:
    void SetUp() override {
        OffscreenScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        folder = std::filesystem::path(::testing::TempDir()) / "WeaponLookScreenTest";
        std::filesystem::create_directories(folder);
    }

    // Stickmen join until the ladder stands on weapon `index` with every slot taken.
    static void FillUpTo(GunManager& ladder, int index) {
        for (;;) {
            const Gun* gun = GunManager::CurrentGun();
            if (!gun || (ladder.currentGunIndex == index && gun->stickmenCount() >= gun->slotCount())) return;
            if (ladder.currentGunIndex > index || gun->stickmenCount() >= ladder.maxCollectableStickmanCount) return;
            ladder.AddStickmanToStartGun();
        }
    }

    std::filesystem::path folder;
};

TEST_F(WeaponLookScreenTest, EveryWeaponReadsFromBehindBesideTheRunnerWithItsStickmenShowing) {
    Prefs::SetInt("LevelNo", kLevelWithEveryWeapon);
    ASSERT_TRUE(StartGame());
    QualitySettings::SetQualityLevel(0); // no shadows: a shadow is not the weapon
    GunManager* ladder = GunManager::Instance();
    LinearCharacterController* runner = LinearCharacterController::Instance();
    ASSERT_TRUE(ladder && runner && runner->playerModel.Get());
    ASSERT_EQ(ladder->guns.size(), static_cast<size_t>(GunManager::kAllWeaponsCount));
    CameraManager::Instance()->ActivateVirtualCamera(kRunCamera, 0.0f);
    Step(90); // the blend to the run camera is over

    GameObject& runnerModel = runner->playerModel->gameObject();
    for (int k = 0; k < static_cast<int>(ladder->guns.size()); ++k) {
        FillUpTo(*ladder, k);
        Step(45); // seated and posed
        Gun* gun = GunManager::CurrentGun();
        ASSERT_NE(gun, nullptr);
        ASSERT_EQ(ladder->currentGunIndex, k);
        SCOPED_TRACE(gun->gunName);
        gun->isArmed = false; // no shots, flashes or aim beam in the picture
        if (Laser* laser = gun->_laser.Get()) laser->gameObject().SetActive(false);
        Step(30); // back at rest

        const Image full = DrawSceneOnly();
        EXPECT_TRUE(Screenshot::SavePng(full, (folder / (std::to_string(k) + ".png")).string()));
        ShowRenderers(runnerModel, false);
        const Footprint runnerSeen = Difference(full, DrawSceneOnly());
        ShowRenderers(runnerModel, true);
        for (const Ref<CollectableStickman>& s : gun->collectedStickmen) ShowRenderers(s->gameObject(), false);
        const Footprint stickmenSeen = Difference(full, DrawSceneOnly());
        ShowRenderers(gun->gameObject(), false);
        const Footprint weaponSeen = Difference(full, DrawSceneOnly());
        ShowRenderers(gun->gameObject(), true);

        ASSERT_GT(runnerSeen.area, 0);
        const float area = static_cast<float>(weaponSeen.area) / static_cast<float>(runnerSeen.area);
        const float width = static_cast<float>(weaponSeen.width) / static_cast<float>(runnerSeen.width);
        const float stickmen = static_cast<float>(stickmenSeen.area) / static_cast<float>(std::max(weaponSeen.area, 1));
        EXPECT_GE(area, kLeastArea) << "of the runner's area, " << runnerSeen.area << " pixels";
        EXPECT_GE(width, kLeastWidth) << "of the runner's width, " << runnerSeen.width << " pixels";
        EXPECT_GE(stickmen, kLeastStickmenShare) << "of the weapon's pixels are its stickmen";
    }
}

} // namespace
} // namespace sf::game::test
