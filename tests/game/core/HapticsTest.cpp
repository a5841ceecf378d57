/*
 * Checks that game haptics reach the installed device in the expected form and obey the vibration
 * setting. Each test installs Haptics afresh, calls its static functions and then reads the
 * device's request count and last request. The impact functions share one table, so the same
 * checks run over all of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/haptics/HapticsDevice.h"
#include "game/core/DataManager.h"
#include "game/core/Haptics.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

class HapticsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Haptics::Install(HapticsDef{.useController = false});
    }
    static std::uint64_t Requests() { return Haptics::Device().requestCount(); }
};

struct Impact {
    std::string name;
    std::function<void()> call;
};

// The names serve only as trace text, so a failure inside a loop tells which impact caused it.
const Impact kImpacts[] = {{"Light", Haptics::Light},
                           {"Medium", Haptics::Medium},
                           {"Heavy", Haptics::Heavy},
                           {"Soft", Haptics::Soft},
                           {"Success", Haptics::Success}};

TEST_F(HapticsTest, EveryImpactGivesOneMediumImpact) {
    for (const Impact& impact : kImpacts) {
        SCOPED_TRACE(impact.name);
        const std::uint64_t before = Requests();
        impact.call();
        // Stops the test if no request was made, since LastRequest would then describe an earlier
        // impact and the checks below would mean nothing.
        ASSERT_EQ(Requests(), before + 1);
        EXPECT_FALSE(Haptics::Device().LastRequest().continuous);
        EXPECT_EQ(Haptics::Device().LastRequest().kind, HapticKind::Medium);
    }
}

TEST_F(HapticsTest, ContinuousPassesItsShapeThrough) {
    // Three different values, so a mix-up of intensity, sharpness and duration would show.
    Haptics::Continuous(0.7f, 0.2f, 1.5f);
    ASSERT_EQ(Requests(), 1u);
    const HapticRequest& request = Haptics::Device().LastRequest();
    EXPECT_TRUE(request.continuous);
    EXPECT_FLOAT_EQ(request.intensity, 0.7f);
    EXPECT_FLOAT_EQ(request.sharpness, 0.2f);
    EXPECT_FLOAT_EQ(request.duration, 1.5f);
}

TEST_F(HapticsTest, VibrationSwitchedOffSilencesEveryKindAndIsReadAtEachRequest) {
    DataManager::SetVibration(false);
    for (const Impact& impact : kImpacts) impact.call();
    Haptics::Continuous(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(Requests(), 0u);

    // Nothing is installed again here: the setting alone decides whether the next request goes
    // through.
    DataManager::SetVibration(true);
    Haptics::Soft();
    EXPECT_EQ(Requests(), 1u);
}

} // namespace
} // namespace sf::game::test
