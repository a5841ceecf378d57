// The way into the shop and back as it ships: the start screen's shop button opens the "Shop"
// scene, the choice made there reaches the next level's ladder, and its back button returns to
// the same level.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/core/LevelManager.h"
#include "game/core/SceneController.h"
#include "game/ui/ShopManager.h"
#include "game/ui/SkinSelector.h"
#include "game/ui/UIManager.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {
namespace {

class ShopVisitTest : public ShippedGameTest {
protected:
    template <typename Done> static bool StepUntil(Done done, int frames = 300) {
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }
    static ui::Button* NamedButton(std::string_view name) {
        for (ui::Button* button : SceneManager::FindAll<ui::Button>())
            if (button->gameObject().name() == name) return button;
        return nullptr;
    }
};

TEST_F(ShopVisitTest, TheShopButtonOpensTheShopWhoseChoiceTheNextLevelWields) {
    Prefs::SetString("WeaponSelectionData", R"({"weaponFlags":[0],"isSkinUnlockedFlags":[1]})");
    GameOptions options;
    options.level = 4;
    ASSERT_TRUE(StartGame(options));
    UIManager::Instance()->shopButton->onClick.Raise();
    ASSERT_TRUE(StepUntil([] { return ShopManager::Instance() != nullptr; }));
    EXPECT_EQ(SceneManager::activeScene()->name(), "Shop");
    SkinSelector& pistol = *ShopManager::Instance()->skinSelectors.front();
    pistol.SelectSkin(1);
    ShopManager::Instance()->EquipSelectedGun();

    ui::Button* back = NamedButton("Back");
    ASSERT_NE(back, nullptr);
    back->onClick.Raise();
    ASSERT_TRUE(StepUntil([] {
        const LevelManager* levels = LevelManager::Instance();
        return levels && levels->GetCurrentLevelComponent() && GunManager::CurrentGun();
    }));
    EXPECT_EQ(SceneController::Instance()->levelNo, 4) << "the same level again";
    EXPECT_EQ(GunManager::CurrentGun()->gunName, "Golden Pistol") << "the equipped skin";
}

} // namespace
} // namespace sf::game::test
