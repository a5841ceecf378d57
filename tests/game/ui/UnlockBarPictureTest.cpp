// The unlock bar's weapon picture, drawn offscreen: it is made a frame after the level is first
// drawn rather than while the level is built, and then shows on the bar.

#include <gtest/gtest.h>

#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/economy/UIFillable.h"
#include "tests/game/OffscreenScreenTest.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {
namespace {

class UnlockBarPictureTest : public OffscreenScreenTest<ShippedGameTest, 270, 480> {
protected:
    static bool AnyPictured(const UIFillable& bar) {
        for (const FillableData& entry : bar.fillableDatas)
            if (entry.fillableImage.width > 0) return true;
        return false;
    }
};

TEST_F(UnlockBarPictureTest, TheWeaponIsPicturedAfterTheFirstFrameAndShownOnTheBar) {
    SceneRenderer::SetMain(renderer.get());
    LoadGame();
    for (int frame = 0; frame < 10 && SceneManager::activeScene()->name() != "Game"; ++frame)
        Step();
    UIFillable* bar = UIFillable::Instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(AnyPictured(*bar)) << "pictured while the level was built";
    Step();
    EXPECT_FALSE(AnyPictured(*bar)) << "pictured on the level's first frame";

    Step();
    ASSERT_FALSE(bar->skipUIFillable);
    const FillableData& entry = bar->fillableDatas.at(static_cast<size_t>(bar->currentFillableDataIndex));
    EXPECT_GT(entry.fillableImage.width, 0) << "no picture of " << entry.gunName;
    for (const ui::Image* shown : {bar->fillableImage.Get(), bar->blackPreviewImage.Get()}) {
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->sprite.image, &entry.fillableImage) << "the bar does not show the picture";
        EXPECT_EQ(shown->sprite.width, entry.fillableImage.width);
    }
}

} // namespace
} // namespace sf::game::test
