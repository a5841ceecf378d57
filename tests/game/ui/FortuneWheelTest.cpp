// The fortune wheel: what each segment grants, where a spin stops and how often the pin flicks,
// the seeded draw's grant, and the bundle after it with and without a video.

#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/FortuneWheel.h"
#include "tests/game/ui/OffersFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace sf::game::test {
namespace {

// The upgrade numbers are positions in the list of stored levels that the spin tests compare: 0
// stickman, 1 income, 2 damage, 3 range. Income sits on three of the six segments.
TEST(FortuneWheelSegments, EachSegmentGrantsItsUpgrade) {
    struct Case {
        int segment;
        int upgrade;
        const char* notice;
    };
    const Case cases[] = {{0, 1, "+1 Income!"}, {1, 3, "+1 Range!"}, {2, 1, "+1 Income!"},
                          {3, 2, "+1 Damage!"}, {4, 1, "+1 Income!"}, {5, 0, "+1 Stickman!"}};
    for (const Case& c : cases) {
        const WheelReward* reward = FortuneWheel::RewardOf(c.segment);
        ASSERT_NE(reward, nullptr) << c.segment;
        EXPECT_EQ(reward->upgrade, c.upgrade) << c.segment;
        EXPECT_EQ(std::string(reward->notice), c.notice) << c.segment;
    }
    // Outside 0..5 there is no reward and the result is null, so callers must check a segment they
    // haven't drawn themselves.
    EXPECT_EQ(FortuneWheel::RewardOf(6), nullptr);
    EXPECT_EQ(FortuneWheel::RewardOf(-1), nullptr);
    // 5 * 360 + 210 = 2010.
    EXPECT_FLOAT_EQ(FortuneWheel::StopAngle(3), 2010.0f) << "five turns and 210 degrees";
}

// The fixed seed makes the 200 draws repeatable. The set drops duplicates, and comparing it whole
// also rejects a segment outside 0..5.
TEST(FortuneWheelSegments, TheDrawReachesEverySegment) {
    Random::Seed(7);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(FortuneWheel::DrawSegment());
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

class FortuneWheelTest : public OffersTest {
protected:
    // Resets the stored last-shown level so that the pop-up may open again in every round, then
    // waits half a second before handing out the wheel. The reference is good until the scene is
    // reset.
    FortuneWheel& OpenWheel() {
        Prefs::SetInt(PopUpManager::kLuckySpinLastShownLevel, 0); // each spin here is on level index 8
        Load(9);
        EXPECT_TRUE(Offers().OpenPopUp(0, PopUpType::LuckySpin));
        Seconds(0.5f);
        return *Current().gameObject().GetComponentInChildren<FortuneWheel>();
    }
    // Dereferences the reward unchecked, so the segment must be in 0..5.
    static int Kind(int segment) { return FortuneWheel::RewardOf(segment)->upgrade; }
};

TEST_F(FortuneWheelTest, ASeededSpinGrantsTheDrawnSegmentsUpgradeThenOffersTheBundle) {
    for (const std::uint64_t seed : {1u, 7u, 12u, 30u}) {
        Random::Seed(seed);
        // Draws once to learn the result. Seeding again just before the tap makes the wheel draw
        // the same segment, whatever opening it took from the generator in between.
        const int expected = FortuneWheel::DrawSegment();
        FortuneWheel& wheel = OpenWheel();
        // The stored levels outlive the scene reset at the end of a round, so the baseline is read
        // afresh each time.
        std::vector<int> levels = Levels(); // the stored levels of the spins before
        Random::Seed(seed);
        wheel.spinButton->onClick.Raise();
        EXPECT_FALSE(wheel.spinButton->interactable) << "one spin";
        Seconds(2.0f);
        EXPECT_EQ(Levels(), levels) << "nothing before the wheel stops";
        Seconds(2.2f);
        ASSERT_EQ(wheel.drawnSegment(), expected) << seed;
        levels[static_cast<size_t>(Kind(expected))] += 1;
        EXPECT_EQ(Levels(), levels) << "segment " << expected;
        // Every multiple of 60 degrees below the stop angle, from 0.
        EXPECT_EQ(wheel.pinFlicks(), static_cast<int>((FortuneWheel::StopAngle(expected) - 1.0f) / 60.0f) + 1);
        Seconds(1.0f);
        EXPECT_FALSE(wheel.canvasGroup->interactable);
        EXPECT_TRUE(wheel.offerSectionCanvasGroup->interactable);
        EXPECT_FLOAT_EQ(wheel.offerSectionCanvasGroup->alpha, 1.0f);
        wheel.spinButton->onClick.Raise();
        EXPECT_EQ(Levels(), levels) << "a second spin grants nothing";
        SceneManager::Reset();
    }
}

TEST_F(FortuneWheelTest, TheBundleGrantsStickmanIncomeAndRangeAndCloses) {
    FortuneWheel& wheel = OpenWheel();
    Random::Seed(3);
    wheel.RotateWheel();
    Seconds(5.0f);
    // Read after the wheel has stopped, so its own grant is already included and the difference
    // below is the bundle's alone. Damage, at position 2, must not change.
    const std::vector<int> before = Levels();
    Watch(wheel.rewardedButton);
    EXPECT_EQ(Levels(), (std::vector<int>{before[0] + 1, before[1] + 1, before[2], before[3] + 1}));
    EXPECT_EQ(EventCount("rewarded_video_button_lucky_spin_bundle_finished_watching"), 1);
    Seconds(1.0f);
    EXPECT_FALSE(Offers().isOpen());
}

TEST_F(FortuneWheelTest, WithoutAVideoTheBundleGivesNothingButTheTapIsCounted) {
    FortuneWheel& wheel = OpenWheel();
    wheel.RotateWheel();
    Seconds(5.0f);
    // Takes the video away after the spin, so the tap finds none. The button is used up all the
    // same.
    QMAdvertisementManager::Instance().Reset();
    const std::vector<int> before = Levels();
    wheel.rewardedButton->onClick.Raise();
    EXPECT_FALSE(wheel.rewardedButton->interactable);
    EXPECT_EQ(Levels(), before);
    EXPECT_EQ(EventCount("rewarded_video_button_lucky_spin_bundle_tapped"), 1);
    EXPECT_TRUE(Offers().isOpen()) << "the decline still closes it";
}

} // namespace
} // namespace sf::game::test
