/*
 * Raises the level-success event by hand in a small scene and checks when the review notice asks
 * and how its canvas group fades in and out. The fixture sets the configured level before the
 * scene is built and loads it; the tests then drive the manager found by the latest load through
 * Succeed, Frames and Notice.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"
#include "game/core/SceneController.h"
#include "game/ui/ReviewPopupManager.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

class ReviewPopupManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetRemoteConfig(R"({"review_popup_display_levelno": 5})");
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& root = s.CreateGameObject("Managers");
            root.AddComponent<SceneController>();
            root.AddComponent<GameManager>();
            ReviewPopupManager::Create(s);
        });
        Load();
    }
    void Load() {
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        Frame();
        // Taken again after each load, since a reload replaces the manager.
        review = ReviewPopupManager::Instance();
        ASSERT_NE(review, nullptr);
    }
    static void Succeed(int level) { GameManager::Instance()->OnLevelSuccess.Raise(level); }
    [[nodiscard]] const ui::CanvasGroup& Notice() const { return *review->notice.Get(); }

    ReviewPopupManager* review = nullptr;
};

TEST_F(ReviewPopupManagerTest, OnlyTheConfiguredLevelAsksAndTheNoticeGoesByItself) {
    for (const int level : {4, 6, 50}) Succeed(level);
    Frames(30);
    EXPECT_EQ(review->requestCount(), 0);
    EXPECT_FLOAT_EQ(Notice().alpha, 0.0f);

    Succeed(5);
    EXPECT_EQ(review->requestCount(), 1);
    Frames(60);
    EXPECT_FLOAT_EQ(Notice().alpha, 1.0f);
    EXPECT_FALSE(Notice().blocksRaycasts) << "the notice never stands in the way of a tap";
    EXPECT_FALSE(Notice().interactable);
    // Waits out the shown time plus a fade in and a fade out at 60 frames a second; the 60 frames
    // already run are slack.
    Frames(static_cast<int>((ReviewPopupManager::kShownSeconds + 2.0f * ReviewPopupManager::kFadeTime) * 60.0f));
    EXPECT_FLOAT_EQ(Notice().alpha, 0.0f);
}

TEST_F(ReviewPopupManagerTest, CompletingTheLevelAgainAfterARetryAsksAgain) {
    Succeed(5);
    EXPECT_EQ(review->requestCount(), 1);
    Load(); // the retry reloads the scene; nothing was stored
    Succeed(5);
    // The count is 1 and not 2 because it belongs to the new scene's manager.
    EXPECT_EQ(review->requestCount(), 1) << "one request in this scene";
    Frames(10);
    EXPECT_GT(Notice().alpha, 0.0f);
}

} // namespace
} // namespace sf::game::test
