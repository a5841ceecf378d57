/*
 * Sets the remote configuration as JSON text through the fixture and reads it back through the
 * manager's static accessors. The tests cover three situations: nothing configured, a mix of
 * usable and unusable values, and a configuration that changes between reads. An unusable value
 * costs just its own key, while malformed text sends the accessor back to its default.
 */
#include <gtest/gtest.h>

#include "game/services/RemoteConfigManager.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

using RemoteConfigTest = GameTest;

TEST_F(RemoteConfigTest, WithoutAFileEveryAccessorGivesItsDefault) {
    EXPECT_TRUE(RemoteConfigManager::SkipToShotgun());
    EXPECT_FALSE(RemoteConfigManager::EmptyFireEnabled());
    EXPECT_EQ(RemoteConfigManager::FillableEarlyUnlockLevelCount(), 3);
    EXPECT_FLOAT_EQ(RemoteConfigManager::LevelMoneyMultiplier(), 0.5f);
    EXPECT_FLOAT_EQ(RemoteConfigManager::DamageBonusPerLevel(), 0.2f);
    EXPECT_EQ(RemoteConfigManager::DrdLowEndRamThreshold(), 2048);
    EXPECT_FLOAT_EQ(RemoteConfigManager::LowQualityFar(), 120.0f);
}

// Each key is judged by itself. The whole number 2 is accepted for a float and 4.0 for an integer,
// but 2.5 is refused for an integer and gives the default 1. The string "yes" is refused for a
// switch, which stays false.
TEST_F(RemoteConfigTest, ConfiguredValuesOverrideAndWrongTypesGiveTheDefault) {
    SetRemoteConfig(R"({"skip_to_shotgun": false, "fillable_early_unlock_level_count": 5,
                        "level_money_multiplier": 2, "empty_fire_enabled": "yes",
                        "ui_fillable_offered_level": 2.5, "review_popup_display_levelno": 4.0})");
    EXPECT_FALSE(RemoteConfigManager::SkipToShotgun());
    EXPECT_EQ(RemoteConfigManager::FillableEarlyUnlockLevelCount(), 5);
    EXPECT_FLOAT_EQ(RemoteConfigManager::LevelMoneyMultiplier(), 2.0f);
    EXPECT_FALSE(RemoteConfigManager::EmptyFireEnabled()); // a string is not a switch
    EXPECT_EQ(RemoteConfigManager::UiFillableOfferedLevel(), 1); // not a whole number
    EXPECT_EQ(RemoteConfigManager::ReviewPopupDisplayLevelNo(), 4);
}

TEST_F(RemoteConfigTest, AChangedFileIsReadAgainAndAMalformedOneMeansDefaults) {
    std::string lastError;
    // The listener holds a reference to a local string, so it must be removed before the test
    // returns. The last line does that.
    Log::SetListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) lastError = std::string(line);
    });
    SetRemoteConfig(R"({"obstacle_kill_instantly": true})");
    EXPECT_TRUE(RemoteConfigManager::ObstaclesKillInstantly());
    SetRemoteConfig(R"({"obstacle_kill_instantly": tru)");
    // The value was true a moment ago, so false shows that a malformed file brings back the
    // default and does not keep the last good value.
    EXPECT_FALSE(RemoteConfigManager::ObstaclesKillInstantly());
    EXPECT_NE(lastError.find("remote_config"), std::string::npos);
    // Clearing the text first lets the next read show whether the same broken file is reported
    // again.
    lastError.clear();
    EXPECT_FALSE(RemoteConfigManager::ObstaclesKillInstantly());
    EXPECT_TRUE(lastError.empty()); // reported once, not at every read
    // A good file after a bad one must be picked up too, so the failed parse may not stick.
    SetRemoteConfig(R"({"obstacle_kill_instantly": true, "level_end_revive": false})");
    EXPECT_TRUE(RemoteConfigManager::ObstaclesKillInstantly());
    EXPECT_FALSE(RemoteConfigManager::LevelEndRevive());
    Log::SetListener({});
}

} // namespace
} // namespace sf::game::test
