// The review notice as the player sees it after winning the configured level: along the bottom
// edge over the success panel, then gone by itself.

#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/ui/ReviewPopupManager.h"
#include "tests/game/ui/UiScreenFixture.h"

namespace sf::game::test {
namespace {

using ReviewNoticeScreenTest = UiScreenTest;

constexpr Vec2 kNoticeEdge{-405.0f, -770.0f}; // inside the notice's box, left of its text

TEST_F(ReviewNoticeScreenTest, TheNoticeShowsAlongTheBottomAfterTheWinAndGoesByItself) {
    ASSERT_TRUE(StartGame()); // the first level: the configured one without a configuration
    Step(10);
    GameManager::Instance()->StartLevel();
    Step(5);
    GameManager::Instance()->SuccessLevel(0.0f);
    Step(60);
    const Image shown = Draw();
    Save(shown, "review_notice.png");
    EXPECT_LT(Distance(At(shown, kNoticeEdge), Palette::Current().settingsBody), 0.1f);
    Step(static_cast<int>(ReviewPopupManager::kShownSeconds * 60.0f) + 30);
    EXPECT_GT(Distance(At(Draw(), kNoticeEdge), Palette::Current().settingsBody), 0.1f) << "gone by itself";
}

} // namespace
} // namespace sf::game::test
